% Each row: A, B, options, expected C (its class, sparsity, size and values), ia, ib. Every
% result must give back its operands: C is unique of [A(ia); B(ib)] (rows with 'rows'), in
% the order the options ask for.
nan = NaN; e = zeros(0, 1); r0 = zeros(1, 0);
numeric = {
  [4 3 2 1], [0 7 6 5], {}, [0 1 2 3 4 5 6 7], [4;3;2;1], [1;4;3;2]
  [4 3 2 1], [0 7 6 5], {'stable'}, [4 3 2 1 0 7 6 5], [1;2;3;4], [1;2;3;4]
  [1 2], [2 3], {}, [1 2 3], [1;2], 2
  [1 2], [2 3], {'legacy'}, [1 2 3], 1, [1 2]
  [1 2 2], [2 3], {'Legacy'}, [1 2 3], 1, [1 2]
  [1 NaN 2 3], [3 4 NaN 1], {}, [1 2 3 4 nan nan], [1;3;4;2], [2;3]
  5, 3, {}, [3 5], 1, 1
  5, 3, {'so'}, [3 5], 1, 1
  [1; 2], [3 4], {}, [1;2;3;4], [1;2], [1;2]
  [], [1 2 3], {}, [1;2;3], e, [1;2;3]
  [], [], {}, zeros(0, 0), e, e
  r0, r0, {'legacy'}, zeros(0, 0), r0, r0
  ones(1, 1, 2, 2), 5, {}, [1 5], 1, 1
  ones(1, 1, 2, 2), 5, {'legacy'}, [1 5], 4, 1
  ones(2, 2, 2, 2), 5, {}, [1; 5], 1, 1
  [-0 0], 0, {}, 0, 1, e
  [1 2; 3 4], [1 2; 5 6], {'rows'}, [1 2; 3 4; 5 6], [1;2], 2
  [1 2; 3 4], [1 2; 5 6], {'ROW', 'stable'}, [1 2; 3 4; 5 6], [1;2], 2
  [1 2; 3 4], [1 2; 5 6], {'rows', 'legacy'}, [1 2; 3 4; 5 6], 2, [1;2]
  [1 nan; 1 nan], [1 nan], {'rows'}, [1 nan; 1 nan; 1 nan], [1;2], 1
  zeros(0, 2), [2 1; 2 1], {'rows'}, [2 1], e, 1
  int8([1 2]), [2 3], {}, int8([1 2 3]), [1;2], 2
  int8([1 2]), [2.6 300], {}, int8([1 2 3 127]), [1;2], [1;2]
  uint16([9 9]), [], {}, uint16(9), 1, e
  int64(2)^53 + 1, 2^53, {}, int64(2)^53 + [0 1], 1, 1
  'abc', [100 98], {}, 'abcd', [1;2;3], 1
  'cab', 'bd', {'stable'}, 'cabd', [1;2;3], 2
  true, 2, {}, [1 2], 1, 1
  [true false], [false false], {}, [false true], [2;1], e
  single([1 2]), 1 + 1i, {}, single([1 1 + 1i 2]), [1;2], 1
  single(3), 2, {}, single([2 3]), 1, 1
};
sparse_pairs = {
  sparse([1 0 2]), sparse([2 3]), {}, sparse([0 1 2 3]), [2;1;3], 2
  sparse([1 2]), sparse([3 0]), {}, sparse([0 1 2 3]), [1;2], [2;1]
  sparse(1, 2), sparse(1, 3), {}, sparse(0), 1, e
  sparse([0 1]), sparse([1 0]), {'legacy'}, sparse([0 1]), r0, [2 1]
  sparse([2 0]), [0 5], {}, sparse([0 2 5]), [2;1], 2
  sparse([1; 2]), sparse([2 3]), {}, sparse([1;2;3]), [1;2], 2
  sparse([nan 1]), [1 nan], {}, sparse([1 nan nan]), [2;1], 2
  sparse(5), reshape(1:16, 2, 2, 2, 2), {}, sparse((1:16)'), 1, [1:4 6:16]'
  sparse(0, 0), sparse(0, 0), {}, sparse(0, 0), e, e
  sparse([1 0; 0 1]), [1 0], {'rows'}, sparse([0 1; 1 0]), [2;1], e
  sparse([1 0; 0 1]), [1 0], {'rows', 'stable'}, sparse([1 0; 0 1]), [1;2], e
  sparse([-1 2]), int8([0 2]), {}, sparse([-1 0 2]), [1;2], 1
  sparse([1 0]), 2i, {}, sparse([0 1 2i]), [2;1], 1
  sparse([true false]), true, {}, sparse([false true]), [2;1], e
  sparse(single([3 0])), 1, {}, sparse(single([0 1 3])), [2;1], 1
};
text = {
  ["b" "a"], "c", {}, ["a" "b" "c"], [2;1], 1
  {'b', 'a'}, {'c', 'a'}, {}, {'a', 'b', 'c'}, [2;1], 1
  {'b', 'a'}, {'c', 'a'}, {'legacy'}, {'a', 'b', 'c'}, 1, [2 1]
  'abc', "abc", {}, "abc", 1, e
  ['ab'; 'cd'], "ab", {}, ["ab"; "cd"], [1;2], e
  "a", '', {}, ["" "a"], 1, 1
  {}, {'a'}, {}, {'a'}, e, 1
  {}, {}, {}, cell(0, 0), e, e
  ["a"; "b"], ["b"; "c"], {'rows'}, ["a"; "b"; "c"], [1;2], 2
  ["a"; "b"], ["b"; "c"], {'row'}, ["a"; "b"; "c"], [1;2], 2
  {'a', 'b'}, 'c', {'stable'}, {'a', 'b', 'c'}, [1;2], 1
  {'z'}, {'b', 'c'}, {'Rows', 'stable'}, {'z', 'b', 'c'}, 1, [1;2]
};
tables = {numeric, sparse_pairs, text};
for t = 1:numel(tables)
  cases = tables{t};
  for k = 1:size(cases, 1)
    [A, B, opts, want, wa, wb] = cases{k, :};
    [c, ia, ib] = union(A, B, opts{:});
    ok = isequal(class(c), class(want)) && issparse(c) == issparse(want) && isequal(size(c), size(want));
    ok = ok && same_values(c, want) && isequal(ia, wa) && isequal(ib, wb);
    ok = ok && same_values(union(A, B, opts{:}), c);
    % C is unique of the values (rows) that ia and ib pick, in C's order.
    byrows = any(strncmpi(opts, 'r', 1)) && ~iscell(A);
    order = {};
    if any(strcmpi(opts, 'stable')), order = {'stable'}; end
    fa = set_values(A, t == 3); fb = set_values(B, t == 3); fc = set_values(c, t == 3);
    if byrows
      ok = ok && same_values(unique([fa(ia, :); fb(ib, :)], 'rows', order{:}), fc);
    else
      u = unique([reshape(fa(ia), [], 1); reshape(fb(ib), [], 1)], order{:});
      ok = ok && same_values(reshape(u, [], 1), reshape(fc, [], 1));
    end
    if ok
      fprintf('%d.%d ok\n', t, k);
    else
      fprintf('%d.%d FAIL\n', t, k); disp(c); disp(ia); disp(ib);
    end
  end
end
