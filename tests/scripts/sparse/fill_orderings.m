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
