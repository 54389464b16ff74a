% Each row: A, the arguments after it, the expected B and I. Every case is also
% checked with issortedrows on its result under the same keys and options, and
% the one-output call must give the same B.
cases = {
  [3 1; 1 2; 3 0], {}, [1 2; 3 0; 3 1], [2; 3; 1]
  [3 1; 1 2; 3 0], {-1}, [3 1; 3 0; 1 2], [1; 3; 2]
  [1 2; 1 1; 0 5], {[1 -2]}, [0 5; 1 2; 1 1], [3; 1; 2]
  [1 2; 1 1], {[2 2]}, [1 1; 1 2], [2; 1]
  [2 9; 1 9; 2 9; 1 9], {1}, [1 9; 1 9; 2 9; 2 9], [2; 4; 1; 3]
  [2 9; 1 9; 2 9; 1 9], {-1}, [2 9; 2 9; 1 9; 1 9], [1; 3; 2; 4]
  [1 3; 2 1; 1 2; 2 2], {[2 -1]}, [2 1; 2 2; 1 2; 1 3], [2; 4; 3; 1]
  [1 3; 2 1; 1 2; 2 2], {[2 -1], 'ascend'}, [2 1; 1 2; 2 2; 1 3], [2; 3; 4; 1]
  [1 3; 2 1; 1 2; 2 2], {[2 1], {'descend', 'ascend'}}, [1 3; 1 2; 2 2; 2 1], [1; 3; 4; 2]
  [1 3; 2 1; 1 2; 2 2], {'d'}, [2 2; 2 1; 1 3; 1 2], [4; 2; 1; 3]
  [1 3; 2 1; 1 2; 2 2], {'DESCEND'}, [2 2; 2 1; 1 3; 1 2], [4; 2; 1; 3]
  [1 3; 2 1; 1 2; 2 2], {''}, [1 2; 1 3; 2 1; 2 2], [3; 1; 2; 4]
  [1 3; 2 1; 1 2; 2 2], {[]}, [1 3; 2 1; 1 2; 2 2], [1; 2; 3; 4]
  [1 3; 2 1; 1 2; 2 2], {sparse([2 1])}, [2 1; 1 2; 2 2; 1 3], [2; 3; 4; 1]
  [NaN; 1; 3], {'descend'}, [NaN; 3; 1], [1; 3; 2]
  [NaN; 1; 3], {'MissingPlacement', 'first'}, [NaN; 1; 3], [1; 2; 3]
  [3; NaN; -Inf; 1], {}, [-Inf; 1; 3; NaN], [3; 4; 1; 2]
  [3; NaN; -Inf; 1], {'descend', 'MissingPlacement', 'last'}, [3; 1; -Inf; NaN], [1; 4; 3; 2]
  [3; NaN; -Inf; 1], {'MissingPlacement', 'first', 'MissingPlacement', 'last'}, [-Inf; 1; 3; NaN], [3; 4; 1; 2]
  [NaN 2; 1 1; NaN 1], {}, [1 1; NaN 1; NaN 2], [2; 3; 1]
  [1 NaN; 1 2; 1 NaN], {[1 -2]}, [1 NaN; 1 NaN; 1 2], [1; 3; 2]
  [-2; 2; 1], {'ComparisonMethod', 'abs'}, [1; 2; -2], [3; 2; 1]
  [-2; 2; 1], {'descend', 'ComparisonMethod', 'abs'}, [-2; 2; 1], [1; 2; 3]
  [-2 1; 2 0; -2 0], {'ComparisonMethod', 'abs'}, [2 0; -2 0; -2 1], [2; 3; 1]
  [Inf; -Inf; NaN; 0], {'ComparisonMethod', 'abs'}, [0; Inf; -Inf; NaN], [4; 1; 2; 3]
  [-2; 2; 1], {'ComparisonMethod', 'real'}, [-2; 1; 2], [1; 3; 2]
  single([3 1; NaN 0; 3 0]), {}, single([3 0; 3 1; NaN 0]), [3; 1; 2]
  int8([127 0; -128 1]), {}, int8([-128 1; 127 0]), [2; 1]
  int8([127 0; -128 1]), {'ComparisonMethod', 'abs'}, int8([127 0; -128 1]), [1; 2]
  int8([-1; 1; -128; 127; 0]), {'ComparisonMethod', 'abs'}, int8([0; 1; -1; 127; -128]), [5; 2; 1; 4; 3]
  int8([-1; 1; -128; 127; 0]), {'descend', 'ComparisonMethod', 'abs'}, int8([-128; 127; -1; 1; 0]), [3; 4; 1; 2; 5]
  int32([-2147483648; 0; -2147483647; 2147483647]), {'ComparisonMethod', 'abs'}, int32([0; 2147483647; -2147483647; -2147483648]), [2; 4; 3; 1]
  int64([-5 2; 5 1; -5 1]), {'ComparisonMethod', 'abs'}, int64([5 1; -5 1; -5 2]), [2; 3; 1]
  uint8([3 1; 1 2; 3 0]), {[1 -2]}, uint8([1 2; 3 1; 3 0]), [2; 1; 3]
  uint8([200; 3; 200]), {'descend', 'ComparisonMethod', 'abs'}, uint8([200; 200; 3]), [1; 3; 2]
  [true false; false true; true true], {-2}, [false true; true true; true false], [2; 3; 1]
  ['ba'; 'ab'; 'bA'], {}, ['ab'; 'bA'; 'ba'], [2; 3; 1]
  ['b'; 'a'; 'b'], {-1}, ['b'; 'b'; 'a'], [1; 3; 2]
  [1+2i; -1; 1i; -1i; 1], {}, [-1i; 1; 1i; -1; 1+2i], [4; 5; 3; 2; 1]
  [1+2i; -1; 1i; -1i; 1], {'descend'}, [1+2i; -1; 1i; 1; -1i], [1; 2; 3; 5; 4]
  [2+1i; 1+5i; 1-3i], {'ComparisonMethod', 'real'}, [1-3i; 1+5i; 2+1i], [3; 2; 1]
  [5; 3+4i], {}, [5; 3+4i], [1; 2]
  [1+2i; NaN; 3], {'MissingPlacement', 'first'}, [NaN; 1+2i; 3], [2; 1; 3]
  zeros(0, 3), {}, zeros(0, 3), zeros(0, 1)
  [4 5 6], {}, [4 5 6], 1
};
for k = 1:size(cases, 1)
  [A, args, eb, ei] = cases{k, :};
  [B, I] = sortrows(A, args{:});
  B1 = sortrows(A, args{:});
  good = isequaln(B, eb) && isequal(I, ei) && isequal(class(B), class(A)) && isequaln(B1, B) ...
         && isequaln(A(I, :), B) && isequal(size(I), [size(A, 1) 1]);
  % issortedrows takes the same keys and options; a cell of directions needs
  % the column list, and sparse keys are not read by it.
  if ~isempty(args) && issparse(args{1})
    args{1} = full(args{1});
  end
  sorted = issortedrows(B, args{:});
  if good && sorted
    fprintf('%d ok\n', k);
  else
    fprintf('%d wrong: sorted %d\n', k, double(sorted));
    disp(B); disp(I);
  end
end
