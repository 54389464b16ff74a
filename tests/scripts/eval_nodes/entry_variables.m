% Arguments, nargin and nargout of one call never reach the next: an input cleared, reassigned,
% left unbound, kept by a handle or named like the output.

% An input cleared and assigned again in some calls only.
disp([clear_then(5, true) clear_then(6, false) clear_then(7, true) clear_then(8, false)])
disp(clear_then([1 2], false))

% The output named like the input.
disp([same(1) same(5) same(-2)])
disp(same(int8(127)))

% An input left unbound by a short call, then bound again.
disp([pair_sum(1) pair_sum(1, 2) pair_sum(3) pair_sum(4, 5)])

% An input held by a handle made in the call keeps its own value.
f = keeps(1);
g = keeps([2 3]);
h = keeps('z');
disp(f())
disp(g())
disp(h())

% A failed call (too many inputs) leaves the next one sound.
try
  pair_sum(1, 2, 3);
catch e
  disp(e)
end
disp(pair_sum(10, 20))

% The callee reads the caller's input of the same name.
x = 4;
disp(peek(1))
disp(outer(2))

% who lists only this call's variables.
disp(whoin(1, 2))
disp(whoin(1))
disp(whoin(1, 2))
