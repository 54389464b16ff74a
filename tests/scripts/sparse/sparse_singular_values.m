% A few of the largest singular values and their singular vectors; vectors are checked by
% residual and orthogonality, never by the solver's signs or phases.
T = @(n) sparse([1:n 1:n-1 2:n], [1:n 2:n 1:n-1], [2*ones(1,n) -ones(1,2*n-2)], n, n);

s = zelv_svd(sparse(1:3, 1:3, [3 1 2]), 2)
% real and complex, square and not, repeated singular values, single precision:
% A*V = U*diag(s), U'*U = I, V'*V = I
R = sparse([1 2 0 0; 0 3 4 0; 5 0 0 6; 0 0 7 1; 2 0 0 3]);
Z = sparse([1 2i 0; 0 3 4-1i; 5i 0 1; 0 1 2]);
D = sparse(1:4, 1:4, [5 5 5 1]);
cases = {
  'T(30), k=2',          T(30), 2
  '5x4',                 R, 3
  '4x5',                 R', 2
  'complex 4x3',         Z, 2
  'repeated 5',          D, 3
  'single T(12)',        single(T(12)), 2
};
for c = 1:size(cases, 1)
  [A, k] = cases{c, 2:3};
  [s, U, V] = zelv_svd(A, k);
  tol = 1e-10; if isa(s, 'single'), tol = 1e-5; end
  r = norm(double(A)*double(V) - double(U)*diag(double(s)));
  ou = norm(double(U'*U) - eye(k)); ov = norm(double(V'*V) - eye(k));
  fprintf('%-12s %s U %dx%d V %dx%d real %d residual %d orthonormal %d %d\n', cases{c, 1}, class(s), ...
          size(U, 1), size(U, 2), size(V, 1), size(V, 2), double(isreal(U) && isreal(V)), ...
          double(r < tol), double(ou < tol), double(ov < tol));
end
disp(mat2str(zelv_svd(R, 3)', 10))
disp(mat2str(zelv_svd(D, 3)', 10))
% one output gives the values, two the values and the left vectors
[s, U] = zelv_svd(T(8), 1); fprintf('%dx%d %dx%d\n', size(s, 1), size(s, 2), size(U, 1), size(U, 2));
% single in, single out; complex single gives complex single vectors
[s, U, V] = zelv_svd(single(Z), 1); fprintf('%s %s %s real %d\n', class(s), class(U), class(V), double(isreal(U)));

% no values asked for, or an empty matrix: 0 x 0 results of the output classes, no solve
[s, U, V] = zelv_svd(T(3), 0); fprintf('%s %dx%d %dx%d %dx%d\n', class(s), size(s, 1), size(s, 2), ...
                                      size(U, 1), size(U, 2), size(V, 1), size(V, 2));
[s, U, V] = zelv_svd(single(sparse(3, 0)), 2); fprintf('%s %dx%d %s %dx%d\n', class(s), size(s, 1), size(s, 2), ...
                                                   class(V), size(V, 1), size(V, 2));
% the argument is left as it was
A = R; s = zelv_svd(A, 2); fprintf('unchanged %d\n', double(isequal(A, R)));

bad = {{T(3)}, {ones(2), 1}, {sparse(true(2)), 1}, {T(3), 2.5}, {T(3), -1}, {T(3), [1 2]}, ...
       {T(3), 1, 2}, {ones(2), 1, 2}};
for c = 1:numel(bad)
  try
    zelv_svd(bad{c}{:});
    fprintf('case %d: no error\n', c);
  catch err
    fprintf('case %d: ', c); disp(err)
  end
end
try
  [a, b, c, d] = zelv_svd(T(3), 1);
catch err
  disp(err)
end
