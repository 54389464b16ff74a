% Each row: A, the arguments after it, the expected answer.
cases = {
  [1 3; 1 2], {[1 -2]}, true
  [1 2; 1 3], {[1 -2]}, false
  [NaN 1], {'strictascend'}, false
  [1 NaN], {'strictascend'}, true
  [NaN 1], {2, 'strictascend'}, true
  sparse([0 1; 1 0]), {}, true
  [1; 1; 0], {'monotonic'}, true
  [2; 1; 3], {'monotonic'}, false
  [1 5; 1 3], {'monotonic'}, true
  [1 2; 1 2], {'ascend'}, true
  [1 2; 1 2], {'strictascend'}, false
  [1 2; 1 2], {{'ascend', 'strictascend'}}, false
  [1 1; 2 2], {{'ascend', 'strictascend'}}, true
  [1 1; 1 2], {{'ascend', 'strictascend'}}, true
  [1; NaN], {'ascend'}, true
  [1; NaN], {'descend'}, false
  [NaN; 1], {'descend'}, true
  [NaN; 1], {'ascend'}, false
  [1; NaN], {'descend', 'MissingPlacement', 'last'}, true
  [NaN; NaN], {'ascend'}, true
  [NaN; NaN], {'strictascend'}, false
  [1; NaN], {'strictascend'}, false
  [2; 3; NaN], {'monotonic'}, true
  [3; 2; NaN], {'monotonic'}, false
  [NaN; 3; 2], {'monotonic'}, false
  [NaN; 3; 2], {'monotonic', 'MissingPlacement', 'first'}, true
  [1; -1], {'ComparisonMethod', 'abs'}, true
  [-1; 1], {'ComparisonMethod', 'abs'}, false
  [0; -0], {'ComparisonMethod', 'abs'}, true
  [-0; 0], {'ComparisonMethod', 'abs'}, false
  [-0; 0], {'ComparisonMethod', 'real'}, true
  int8([-128; 127]), {'ComparisonMethod', 'abs'}, false
  int32([-2147483648; 2147483647]), {'ComparisonMethod', 'abs'}, false
  [1; 1i], {}, true
  [1i; 1], {}, false
  [1i; 1], {'ComparisonMethod', 'real'}, true
  ["a"; "ab"], {}, true
  ["b"; "a"], {}, false
  ["B"; "a"], {}, true
  ['b'; 'a'], {'d'}, true
  [true; false], {'Mono'}, true
  [1 0; 2 0; 3 0], {[1 2], 'strictascend'}, true
  sparse([1 0; 2 0; 3 0]), {[1 2], 'strictascend'}, true
  sparse([1 0; 1 0; 3 0]), {[1 2], 'strictascend'}, false
  sparse([0; 0; 1]), {}, true
  sparse([0; 1; 0]), {}, false
  sparse([0; 0; 1]), {'strictascend'}, false
  sparse([0 NaN]), {2, 'strictascend'}, false
  sparse([0 NaN]), {1, 'strictascend'}, true
  sparse([3 1; 3 0; 2 5]), {[1 -2]}, false
  sparse([3 1; 3 0; 2 5]), {-1}, true
  sparse([1; NaN; 0]), {}, false
  sparse(logical([0 1; 1 0])), {}, true
  zeros(0, 3), {'strictdescend'}, true
  [2 1; 2 1], {[2 2 1]}, true
  [5 1], {'StrictA'}, true
  [3; 2], {'ComparisonMethod', 'abs'}, false
  [3; 2], {'ascend', 'Comp', 'abs'}, false
  [3; -3], {'descend', 'ComparisonMethod', 'abs'}, false
  [NaN 1; NaN 2], {}, true
  [NaN 2; NaN 1], {}, false
  [1 NaN; 1 2], {}, false
  [1 2; 1 NaN; 2 0], {}, true
  [2 NaN; 2 1; 1 5], {'descend'}, true
  [2 1; 2 NaN; 1 5], {'descend'}, false
  [3 1; 3 2; 1 0], {'descend'}, false
  [3 2; 3 1; 1 0], {'descend'}, true
  [1 2 3; 1 2 3; 1 2 4], {}, true
  [1 2 4; 1 2 3], {}, false
  [1 2 4; 1 2 3], {[1 2]}, true
  int8([-1 5; -1 6; 2 0]), {}, true
  int8([-1 6; -1 5]), {}, false
  ['ab'; 'b '; 'ba'], {}, true
  ['ba'; 'b '], {}, false
};
for k = 1:size(cases, 1)
  [A, args, expected] = cases{k, :};
  tf = issortedrows(A, args{:});
  if isequal(tf, expected) && islogical(tf)
    fprintf('%d ok\n', k);
  else
    fprintf('%d wrong\n', k);
  end
end
% Wrong arguments, each with its message.
bad = {
  {[1 2], 'strict'}
  {[1 2], 'ascending'}
  {[1 2], 'Comp', 'abs'}
  {[1 2; 3 4], [2 2 1], {'ascend', 'descend', 'ascend'}}
  {[1 2], true}
  {[1 2], 'descend', [1 2]}
  {[1 2], 3}
  {ones(2, 2, 2)}
  {{'a'}}
  {}
};
for k = 1:numel(bad)
  try
    issortedrows(bad{k}{:});
    fprintf('bad %d accepted\n', k);
  catch err
    disp(err);
  end
end
try
  [a, b] = issortedrows(1);
catch err
  disp(err);
end
