% Fill-reducing orderings: a table of patterns with their expected permutations, properties
% on a grid, and the refused calls.
T5 = sparse([2 -1 0 0 0;-1 2 -1 0 0;0 -1 2 -1 0;0 0 -1 2 -1;0 0 0 -1 2]);
cases = {
  'amd', {speye(4), 1}, [1 2 3 4]
  'amd', {speye(4), 2.7}, [1 2 3 4]
  'amd', {speye(4), int32(3)}, [1 2 3 4]
  'amd', {speye(4), [2 3]}, [1 2 3 4]
  'amd', {sparse(1, 1), 1}, 1
  'amd', {sparse(5), 2}, 1
  'amd', {sparse(0, 0), 1}, zeros(1, 0)
  'symrcm', {T5}, [5 4 3 2 1]
  'symrcm', {speye(4)}, [4 3 2 1]
  'symrcm', {sparse(4, 4)}, [1 2 3 4]
  'symrcm', {sparse(0, 0)}, zeros(1, 0)
  'symrcm', {sparse([1 1 1 1;1 1 0 0;1 0 1 0;1 0 0 1])}, [4 3 1 2]
  'symrcm', {sparse([1 1 0 0 0;1 1 1 1 1;0 1 1 0 0;0 1 0 1 0;0 1 0 0 1])}, [4 5 3 2 1]
  'symrcm', {sparse([1 0 1 0 0;0 1 0 1 0;1 0 1 0 0;0 1 0 1 0;0 0 0 0 1])}, [5 4 2 3 1]
  'symrcm', {sparse([0 0 0;1 0 0;0 1 0])}, [3 2 1]
  'symrcm', {single(T5) * 1i}, [5 4 3 2 1]
  'colamd', {sparse(3, 0)}, zeros(1, 0)
  'colamd', {sparse(2, 2)}, [1 2]
  'colamd', {sparse([0 1 1;0 1 1;0 1 1])}, [2 3 1]
  'symamd', {sparse(0, 0)}, zeros(1, 0)
  'symamd', {zeros(0, 0)}, zeros(1, 0)
  'symamd', {speye(3)}, [1 2 3]
  'symamd', {sparse(triu(ones(4)))}, [1 2 3 4]
};
for k = 1:size(cases, 1)
  got = feval(cases{k, 1}, cases{k, 2}{:});
  if ~isequal(got, cases{k, 3}) || ~isequal(class(got), 'double')
    fprintf('%s case %d: got %s\n', cases{k, 1}, k, mat2str(got));
  end
end
size(amd(sparse(0, 0), 1))
% a permutation; the same pattern gives the same order whatever the values or class
n = 12; A = sparse(double(mod((1:n)' * (1:n), 7) == 1)) + speye(n);
p = amd(A, 1);
isequal(sort(p), 1:n)
isequal(p, amd(single(A * 3), int64(1)), amd(A * (2 + 1i), 1), amd(spones(A) * 0.5, 1.9))
size(amd(sparse(ones(3, 5)), 1)), size(amd(sparse(ones(3, 5)), 2))
isequal(amd(sparse(ones(3, 5)), 1), amd(sparse(ones(3, 5)), 3))
% fewer factor entries than the natural order on a grid Laplacian
k = 12; D = 2 * eye(k) - diag(ones(k - 1, 1), 1) - diag(ones(k - 1, 1), -1);
L = sparse(kron(eye(k), D) + kron(D, eye(k)));
p = amd(L, 1);
sum(symbfact(L(p, p))) < 0.7 * sum(symbfact(L))
% column orderings: permutations; the pattern alone decides
A = sparse(double(mod((1:9)' * (1:7), 5) < 2));
[p, stats] = colamd(A);
isequal(sort(p), 1:7), stats
isequal(p, colamd(single(A)), colamd(A * 1i), colamd(single(A) * 1i), colamd(A, [10 10]), colamd(A, [10 10 0]))
[p, stats] = symamd(L);
isequal(sort(p), 1:size(L, 1)), stats
isequal(p, symamd(full(L)), symamd(full(L) ~= 0), symamd(single(L)), symamd(L, 10), symamd(L, []), symamd(L, [10 0]))
sum(symbfact(L(p, p))) < 0.7 * sum(symbfact(L))
symamd(L, [10 1]);
symamd(L, [-1 1]);
[p, stats] = symamd(sparse(0, 0), [10 1])
bad = {{speye(4), 4}, {speye(4), 0}, {speye(4), -2.5}, {speye(4), NaN}, {speye(4), int64(-1)}, ...
       {speye(4), int8(1)}, {speye(4), true}, {speye(4), '1'}, {eye(4), 1}, {sparse(true(2)), 1}, ...
       {speye(3)}, {speye(3), 1, 2}};
for k = 1:numel(bad)
  try
    amd(bad{k}{:});
  catch err
    disp(err)
  end
end
bad = {{'symrcm', sparse(2, 3)}, {'symrcm', [1 0;0 1]}, {'symrcm', sparse(true(2))}, {'symrcm'}, ...
       {'symrcm', T5, 1}, {'colamd', eye(3)}, {'colamd', sparse(true(2))}, {'colamd', {1}}, {'colamd'}, ...
       {'colamd', T5, [10 10], 1}, {'symamd', ones(2, 3)}, {'symamd', int32(eye(2))}, {'symamd', 'ab'}, ...
       {'symamd', {1}}, {'symamd', T5, 'a'}, {'symamd'}, {'symamd', T5, 1, 2}};
for k = 1:numel(bad)
  try
    feval(bad{k}{:});
  catch err
    fprintf('%s: ', bad{k}{1}); disp(err)
  end
end
try
  [p, s, t] = colamd(T5);
catch err
  disp(err)
end
try
  [p, s, t] = symamd(T5);
catch err
  disp(err)
end
try
  [p, q] = symrcm(T5);
catch err
  disp(err)
end
try
  [p, q] = amd(speye(3), 1);
catch err
  disp(err)
end
try
  p = amd(speye(3));
catch err
  disp(err)
end
