% Each row: A, B, options, expected C (its class, sparsity, size and values), ia, ib. Every
% result must give back its operands: C holds the values (rows) of A(ia) and B(ib), and none of
% them occurs in both A and B.
nan = NaN; e = zeros(0, 1);
dense = {
  [1 2 3 4 5 6 7 8 9], [1 1 0 4 5 6], {}, [0 2 3 7 8 9], [2;3;7;8;9], 3
  [1 2 3 4 5 6 7 8 9], [1 1 0 4 5 6], {'stable'}, [2 3 7 8 9 0], [2;3;7;8;9], 3
  [1 2 3 4 5 6 7 8 9], [1 1 0 4 5 6], {'ST'}, [2 3 7 8 9 0], [2;3;7;8;9], 3
  [1 nan 2 3], [3 4 nan 1], {}, [2 4 nan nan], [3;2], [2;3]
  [1 2], [2; 3], {}, [1; 3], 1, 2
  5, [1 2], {}, [1 2 5], 1, [1;2]
  [], [3 1], {}, [1; 3], e, [2;1]
  zeros(1, 0), [3 1], {}, [1 3], e, [2;1]
  [1 2], [2 1], {}, zeros(1, 0), e, e
  [], [], {}, zeros(0, 1), e, e
  [-0 1], 0, {}, 1, 2, e
  [1 2; 3 4], [3 4; 5 6], {'rows'}, [1 2; 5 6], 1, 2
  [3 4; 1 2], [1 2; 0 9], {'rows'}, [0 9; 3 4], 1, 2
  [3 4; 1 2], [1 2; 0 9], {'Rows', 'stable'}, [3 4; 0 9], 1, 2
  [1 2; 3 4], [5 6; 7 8], {'rows'}, [1 2; 3 4; 5 6; 7 8], [1;2], [1;2]
  [1 nan; 1 nan], [1 nan], {'rows'}, [1 nan; 1 nan; 1 nan], [1;2], 1
  'abc', 'bcd', {}, 'ad', 1, 3
  'abc', 98, {}, 'ac', [1;3], e
  [true false], true, {}, false, 2, e
  single([1 2]), [2 3], {}, single([1 3]), 1, 2
  [1 1i], [1i 2], {'stable'}, [1 2], 1, 2
};
integer = {
  int8([1 2 3 4 5 6 7 8 9]), [1 1 0 4 5 6], {}, int8([0 2 3 7 8 9]), [2;3;7;8;9], 3
  int8([1 2 3 4 5 6 7 8 9]), [1 1 0 4 5 6], {'stable'}, int8([2 3 7 8 9 0]), [2;3;7;8;9], 3
  int8([1 3]), [2.6 300], {}, int8([1 127]), 1, 2
  int8(127), 300, {}, zeros(0, 0, 'int8'), e, e
  int8([1 2]), [2; 3], {}, int8([1; 3]), 1, 2
  int8(5), int8([1 2]), {}, int8([1 2 5]), 1, [1;2]
  zeros(0, 0, 'int8'), int8([3 1]), {}, int8([1; 3]), e, [2;1]
  int32([1 2; 3 4]), [3 4; 5 6], {'rows'}, int32([1 2; 5 6]), 1, 2
  int16([3 4; 1 2]), [1 2; 0 9], {'rows'}, int16([0 9; 3 4]), 1, 2
  int16([3 4; 1 2]), [1 2; 0 9], {'rows', 'stable'}, int16([3 4; 0 9]), 1, 2
  uint8([2 1]), uint8([1 2]), {}, zeros(0, 0, 'uint8'), e, e
  intmax('uint64'), 2^64, {}, zeros(0, 0, 'uint64'), e, e
  int64(2)^53 + 1, 2^53, {}, int64(2)^53 + [0 1], 1, 1
};
text = {
  string('apple'), string({'apple', 'pear'}), {}, "pear", e, 2
  string({'c', 'a'}), string({'b', 'a'}), {}, ["b" "c"], 1, 1
  string({'c', 'a'}), string({'b', 'a'}), {'stable'}, ["c" "b"], 1, 1
  ['ab'; 'cd'], string('cd'), {}, "ab", 1, e
  '', string('a'), {}, ["" "a"], 1, 1
  string('a'), 'a', {}, strings(1, 0), e, e
  {'a', 'b'}, {'b', 'c'}, {}, {'a', 'c'}, 1, 2
  {'a', 'b'}, {'b', 'c'}, {'rows'}, {'a', 'c'}, 1, 2
  {'c', 'a'}, {'a', 'b'}, {'stable', 'rows'}, {'c', 'b'}, 1, 2
  {'x'; 'y'}, 'y', {}, {'x'}, 1, e
  ["a" "b"; "c" "d"], ["c" "d"], {'rows'}, ["a" "b"], 1, e
};
sparse_pairs = {
  sparse([1 2 3 4 5 6 7 8 9]), sparse([1 1 0 4 5 6]), {}, sparse([0; 2; 3; 7; 8; 9]), [2;3;7;8;9], 3
  sparse([1 2 3 4 5 6 7 8 9]), sparse([1 1 0 4 5 6]), {'stable'}, sparse([2; 3; 7; 8; 9; 0]), [2;3;7;8;9], 3
  sparse([-1 0]), sparse(-1), {}, sparse(0), 2, e
  sparse([0 3]), [3 0], {}, sparse(zeros(0, 1)), e, e
  sparse([1 2]), sparse([2 1]), {}, sparse(zeros(0, 1)), e, e
  sparse([0 5]), [5 7], {}, sparse([0; 7]), 1, 2
  sparse([nan 1]), [1 nan], {}, sparse([nan; nan]), 1, 2
  sparse([true false]), true, {}, sparse(false), 2, e
  sparse([1 0; 0 1]), sparse([1 0]), {'rows'}, sparse([0 1]), 2, e
  sparse([3 0; 1 2; 0 0]), [1 2; 0 1], {'rows'}, sparse([0 0; 0 1; 3 0]), [3;1], 2
  sparse([3 0; 1 2; 0 0]), [1 2; 0 1], {'rows', 'stable'}, sparse([3 0; 0 0; 0 1]), [1;3], 2
  sparse([1 3 2], [1 5 9], [4 nan 1], 3, 9), sparse(1, 9), {'rows'}, sparse([2 3 4], [9 5 1], [1 nan 4], 4, 9), [2;3;1], 1
  sparse([2 1i]), 2, {}, sparse(1i), 2, e
  sparse(single([4 0])), 4, {}, sparse(single(0)), 2, e
};
tables = {dense, integer, text, sparse_pairs};
for t = 1:numel(tables)
  cases = tables{t};
  for k = 1:size(cases, 1)
    [A, B, opts, want, wa, wb] = cases{k, :};
    [c, ia, ib] = setxor(A, B, opts{:});
    ok = isequal(class(c), class(want)) && issparse(c) == issparse(want) && isequal(size(c), size(want));
    ok = ok && same_values(c, want) && isequal(ia, wa) && isequal(ib, wb);
    ok = ok && same_values(setxor(A, B, opts{:}), c);
    byrows = any(strncmpi(opts, 'r', 1)) && ~iscell(A);
    fa = set_values(A, t == 3); fb = set_values(B, t == 3); fc = set_values(c, t == 3);
    if byrows
      ok = ok && same_values(sortrows([fa(ia, :); fb(ib, :)]), sortrows(fc));
      ok = ok && ~any(ismember(fc, fa, 'rows') & ismember(fc, fb, 'rows'));
    else
      ok = ok && same_values(sort([reshape(fa(ia), [], 1); reshape(fb(ib), [], 1)]), sort(reshape(fc, [], 1)));
      ok = ok && ~any(ismember(fc(:), fa) & ismember(fc(:), fb));
    end
    if ok
      fprintf('%d.%d ok\n', t, k);
    else
      fprintf('%d.%d FAIL\n', t, k); disp(c); disp(ia); disp(ib);
    end
  end
end
% The operands the caller passed are unchanged, also when one was converted.
a = int8([1 2 3]); b = [3 4]; c = setxor(a, b); disp(isequal(class(b), 'double') && isequal(b, [3 4]));
% Large operands (their two differences run side by side) give the differences' union.
a = mod((1:300000) * 7919, 400009); b = mod((1:250000) * 104729, 400009);
[c, ia, ib] = setxor(a, b);
[da, ja] = setdiff(a, b); [db, jb] = setdiff(b, a);
disp(isequal(c, sort([da db])) && isequal(ia, ja) && isequal(ib, jb) && isequal(size(c), [1 numel(da) + numel(db)]));
[c, ia, ib] = setxor(int32(a), b', 'stable');
[da, ja] = setdiff(a, b, 'stable'); [db, jb] = setdiff(b, a, 'stable');
disp(isequal(c, int32([da db]')) && isequal(ia, ja) && isequal(ib, jb));
