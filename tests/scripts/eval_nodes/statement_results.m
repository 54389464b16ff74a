% Statement results: stored in ans and shown once the statement is done, whatever runs in between.

% The callee's workspace ends with the call: its cleanup runs first and its own results stay
% its own; the call's value is then the caller's ans.
withlocal(5)
disp(ans)
withlocal(6);
disp(ans)

% A value used inside an expression or assigned is no statement result.
y = withlocal(1) + 1;
disp(ans)
x = 3;
x
disp(ans)

% Lone statements of try, catch and case bodies.
try, 7, catch, end
try, error('boom'), catch, 8, end
switch 1, case 1, 9, end
disp(ans)

% Each element of a comma-separated list is a result of its own.
c = {10, 11};
c{:}
disp(ans)

% A handle to a dotted name is a result like any other handle.
@a.b
disp(class(ans))
