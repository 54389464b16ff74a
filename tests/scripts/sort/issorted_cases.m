% issorted over a table of (input, options, expected) rows. NaN, -0, the integer minimum and
% equal magnitudes stand first, in the middle and last; every real, complex and logical row
% also runs as a sparse matrix, which must give the same answer.
rows = {
  [1 2 2 3], {}, true
  [1 2 2 3], {'strictascend'}, false
  [3 2 1], {'descend'}, true
  [NaN 1], {}, false
  [NaN 1], {'MissingPlacement', 'first'}, true
  [1 NaN], {}, true
  [1 NaN], {'MissingPlacement', 'first'}, false
  [1 NaN], {'strictascend'}, false
  [NaN 3 1], {'descend'}, true
  [3 1 NaN], {'descend'}, false
  [3 1 NaN], {'descend', 'MissingPlacement', 'last'}, true
  [1 3 2], {'monotonic'}, false
  [3 2 NaN], {'monotonic'}, true
  [NaN 2 3], {'monotonic', 'MissingPlacement', 'first'}, true
  [0 -0], {'strictascend'}, false
  [-0 0 1], {}, true
  [3 2 1], {'strictmonotonic'}, true
  [1 1 2], {'strictmonotonic'}, false
  [-3 3 -3], {'strictascend', 'ComparisonMethod', 'abs'}, false
  [-3 3 -3], {'ascend', 'ComparisonMethod', 'abs'}, true
  [1 -2 3], {'strictascend', 'ComparisonMethod', 'abs'}, true
  [3 -3], {'strictdescend', 'ComparisonMethod', 'abs'}, false
  [0 0 1 2], {}, true
  [1 0 2], {}, false
  [0 0 1], {'strictascend'}, false
  [2 0 0], {'descend'}, true
  [-1 0 0 4], {'strictmonotonic'}, false
  [1 2; 0 3], {2}, true
  [1 2; 0 3], {1}, false
  [1 2; 3 4], {1, 'strictascend'}, true
  [1i 1], {}, false
  [1 1i], {}, true
  [1 1i], {'ComparisonMethod', 'real'}, false
  [1 1i], {'strictascend', 'ComparisonMethod', 'abs'}, false
  [1 2i -3], {'strictascend'}, true
  [complex(NaN, 1) 1], {'descend'}, true
  logical([0 0 1]), {}, true
  logical([1 0]), {'descend'}, true
  logical([0 0 1]), {'strictascend'}, false
};
for k = 1:size(rows, 1)
  [x, opts, want] = rows{k, :};
  got = issorted(x, opts{:});
  if got ~= want, fprintf('row %d: %d, expected %d\n', k, got, want); end
  if issorted(sparse(x), opts{:}) ~= want, fprintf('row %d sparse: expected %d\n', k, want); end
end
% Integers, char, strings and cells have no sparse form.
others = {
  int8([-128 127]), {}, true
  int8([-128; 127]), {'descend', 'ComparisonMethod', 'abs'}, true
  int8([127 -128]), {'strictascend', 'ComparisonMethod', 'abs'}, true
  int16([5 -5]), {'strictascend', 'ComparisonMethod', 'abs'}, false
  uint8([0 255 255]), {}, true
  uint8([0 255 255]), {'strictascend'}, false
  'abc', {}, true
  'cba', {'strictdescend'}, true
  ["a" "b" "B"], {}, false
  {'a', 'b', 'c'}, {}, true
  {'b'; 'a'}, {'descend'}, true
  reshape(1:8, 2, 2, 2), {3}, true
  reshape(8:-1:1, 2, 2, 2), {3}, false
};
for k = 1:size(others, 1)
  [x, opts, want] = others{k, :};
  got = issorted(x, opts{:});
  if got ~= want, fprintf('other %d: %d, expected %d\n', k, got, want); end
end
disp([issorted([]), issorted(zeros(0, 3)), issorted(NaN), issorted([2 1; 1 2], 3), issorted(struct())]);
disp([issorted(sparse(zeros(1, 0))), issorted(sparse(0), 'strictascend'), issorted([1 2; 0 1], 'R')]);
% Refusals, in the order they are tested.
tries = {{}, {[1 2], true}, {[1 2], 1i}, {[1 2], [1 2]}, {[1 2], 0}, {[1 2], 1.5}, ...
         {[1 2; 3 4], 'rows', 'descend'}, {ones(2, 2, 2), 'rows'}, {[1 2], 'foo'}, {[1 2], 'str'}, ...
         {[1 2], ''}, {[1 2], 2, 5}, {[1 2], 'MissingPlacement'}, {[1 2], 2, 'foo'}, ...
         {[1 2], 2, 'foo', 'x'}, {[1 2], 'ComparisonMethod', 'a'}, {[struct() struct()]}, {{1, 2}}};
for k = 1:numel(tries)
  try
    issorted(tries{k}{:});
    disp('accepted');
  catch e
    disp(e);
  end
end
try
  [a, b] = issorted(1);
catch e
  disp(e);
end
