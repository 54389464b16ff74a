% r = y.b and r = y.b.c where they run in place (a for body of one statement, one of several, a
% while body's statement list, a function's loop, a loop that makes y another value midway) give
% what the same statement gives shown (through evalc, the general evaluation): the value bit for
% bit, its class and size, or the message, for members of every kind and for bases that are no
% struct of one element.
members = {NaN, -0, Inf, -Inf, 2.5, int8(-3), uint16(7), single(1.5), 3 + 4i, [], zeros(0, 3), 'ab', '', ...
           "one", true, [1 2 3], {5, 'x'}, struct('c', 1), struct('c', {1, 2}), struct('d', 2), @sin, ...
           Boxed(), Shared()};
bases = {};
for i = 1:numel(members)
  one = struct();
  one.b = members{i};
  bases{end + 1} = one;
end
bases = [bases, {struct('b', {1, 2}), struct('b', {struct('c', 5), 2}), struct('b', {}), struct('c', 1), struct(), 5, {1}, 'text', ...
                 Boxed(), Viewed(), Shared(), @cos}];
places = {'for k = 1:3, r = y.%s; end', ...
          'for k = 1:3, r = y.%s; k = k + 0; end', ...
          'k = 0; while k < 3, k = k + 1; r = y.%s; end', ...
          'w = y; y = struct(''b'', struct(''c'', 0)); for k = 1:3, r = y.%s; if k == 2, y = w; end, end'};
paths = {'b', 'b.c'};
checked = 0;
differ = 0;
for i = 1:numel(bases)
  y = bases{i};
  for p = 1:numel(paths)
    want = member_outcome(sprintf('r = y.%s', paths{p}), y, true);
    for q = 1:numel(places)
      got = member_outcome(sprintf(places{q}, paths{p}), y, false);
      checked = checked + 1;
      if ~strcmp(got, want)
        differ = differ + 1;
        fprintf('base %d, y.%s in "%s": %s, shown it gives %s\n', i, paths{p}, places{q}, got, want);
      end
    end
    if p == 1
      got = member_outcome('r = member_of(y);', y, false);
      checked = checked + 1;
      if ~strcmp(got, want)
        differ = differ + 1;
        fprintf('base %d, y.b in a function''s loop: %s, shown it gives %s\n', i, got, want);
      end
    end
  end
end
fprintf('%d reads, %d differ\n', checked, differ);
% A few of the outcomes compared above, as they are.
for i = [1 2 9 17 19 24 25 27 28 30 33]
  disp(member_outcome('r = y.b', bases{i}, true));
end

% The value is shared, not tied: a store into either side after the read leaves the other as it was.
q = struct('b', [1 2 3]);
for k = 1:3, y = q.b; y(k) = 0; end
disp([y; q.b])
for k = 1:3, y = q.b; q.b(k) = -k; end
disp([y; q.b])
t.b.c = 'abc';
for k = 1:2, y = t.b.c; y(1) = 'X'; end
disp({y, t.b.c})
% The target the struct itself, one level a pass.
n.b.b.b.b = 7;
for k = 1:3, n = n.b; end
disp(n)
m.b.b = 1;
for k = 1:2, m = m.b; end
disp(m)
% A handle object read again and again stays one object; the one the target let go is deleted once.
h.b = Tracked('kept');
x = Tracked('replaced');
for k = 1:3, x = h.b; end
disp(x.Name)
x.Name = 'renamed';
g = h.b;
disp(g.Name)
clear x g h

% The loop's variable made another value midway: the general read's value or message; the last
% one not caught, with its place in the file and the call stack.
disp(loop_reads(struct('b', 1:3), Boxed()))
disp(loop_reads(struct('b', 1:3), Viewed()))
try
  loop_reads(struct('b', 1:3), struct('c', 1))
catch err
  disp(err)
end
loop_reads(struct('b', 1:3), 5)
