% A few eigenvalues of largest magnitude and their eigenvectors; vectors are checked by residual
% and orthogonality, never by the solver's signs or phases.
T = @(n) sparse([1:n 1:n-1 2:n], [1:n 2:n 1:n-1], [2*ones(1,n) -ones(1,2*n-2)], n, n);
% The 2-D Laplacian on an m x m grid: its eigenvalues repeat.
grid = @(m) sparse([1:m^2, 1:m^2-m, m+1:m^2, find(mod(1:m^2,m)), find(mod(1:m^2,m))+1], ...
                   [1:m^2, m+1:m^2, 1:m^2-m, find(mod(1:m^2,m))+1, find(mod(1:m^2,m))], ...
                   [4*ones(1,m^2), -ones(1,4*m*(m-1))], m^2, m^2);

d = zelv_eig(sparse(1:5,1:5,1:5), 2)
fprintf('%s real %d\n', class(d), double(isreal(d)));
d = zelv_eig(sparse(1:3,1:3,[2 4 6]), 1, sparse(1:3,1:3,[1 2 2]))
d = zelv_eig(sparse([2 1; 0 3]), 1);
fprintf('%g %s real %d\n', real(d), class(d), double(isreal(d)));

% symmetric (real vectors), repeated eigenvalues, non-symmetric, complex Hermitian, a pencil,
% single precision: A*V = V*diag(d), and for the real symmetric ones V'*V = I
% The 3-D Laplacian on a 5 x 5 x 5 grid: its second largest eigenvalue is threefold.
m = 5; id = 1:m^3;
px = id(mod(id-1, m) < m-1); py = id(mod(floor((id-1)/m), m) < m-1); pz = id(floor((id-1)/m^2) < m-1);
C = sparse([id, px, px+1, py, py+m, pz, pz+m^2], [id, px+1, px, py+m, py, pz+m^2, pz], ...
           [6*ones(1,m^3), -ones(1, 2*(numel(px)+numel(py)+numel(pz)))], m^3, m^3);
H = sparse([4 1i 0; -1i 3 2; 0 2 5]);
N = sparse([4 1 0 0; 0 3 2 0; 0 0 5 1; 1 0 0 6]);
cases = {
  'T(50), k=3',           T(50), 3, []
  '10x10 grid, k=4',      grid(10), 4, []
  'grid, k=3 cuts a pair', grid(10), 3, []
  '3-D grid, k=4',        C, 4, []
  'non-symmetric',        N, 2, []
  'complex Hermitian',    H, 2, []
  'T(20) with diagonal B', T(20), 3, sparse(1:20, 1:20, 1:20)
  'single T(30)',         single(T(30)), 2, []
};
for c = 1:size(cases, 1)
  [A, k, B] = cases{c, 2:4};
  if isempty(B)
    [d, V] = zelv_eig(A, k);
    r = norm(double(A)*V - V*diag(d));
  else
    [d, V] = zelv_eig(A, k, B);
    r = norm(A*V - B*V*diag(d));
  end
  if isempty(B), o = norm(V'*V - eye(k)); else, o = norm(V'*B*V - eye(k)); end
  fprintf('%-24s %s %dx%d real d %d real V %d residual %d orthonormal %d\n', cases{c, 1}, class(d), ...
          size(V, 1), size(V, 2), double(isreal(d)), double(isreal(V)), double(r < 1e-10), ...
          double(~isreal(d) || o < 1e-10));
end
% the four largest of the grids: one single value, then a pair or a triple
disp(mat2str(sort(zelv_eig(grid(10), 4), 'descend')', 10))
disp(mat2str(sort(zelv_eig(C, 4), 'descend')', 10))
% a single input gives double results
[d, V] = zelv_eig(single(T(5)), 2);
fprintf('%s %s\n', class(d), class(V));
% symmetry is exact: an off-diagonal 1e-300 makes the problem non-Hermitian
fprintf('tiny asymmetry: real %d\n', double(isreal(zelv_eig(sparse([2 0; 1e-300 3]), 1))));

% no eigenvalues asked for, or an empty matrix: empty results without a solve
z = zelv_eig(T(3), 0); fprintf('%s %dx%d\n', class(z), size(z, 1), size(z, 2));
[z, V] = zelv_eig(sparse(0, 0), 2); fprintf('%s %dx%d %dx%d\n', class(z), size(z, 1), size(z, 2), size(V, 1), size(V, 2));
[z, V] = zelv_eig(N, 0);
fprintf('%s real %d %dx%d %dx%d\n', class(z), double(isreal(z)), size(z, 1), size(z, 2), size(V, 1), size(V, 2));
% k above the size gives every eigenvalue
disp(zelv_eig(sparse(1:3, 1:3, [1 -7 2]), 10)')
% the arguments are left as they were
A = T(6); A0 = A; d = zelv_eig(A, 2); fprintf('unchanged %d\n', double(isequal(A, A0)));

bad = {{sparse(1:3,1:3,1:3)}, {ones(3), 1}, {sparse(true(2)), 1}, {T(3), -1}, {T(3), 1.5}, ...
       {T(3), [1 2]}, {T(3), 1i}, {T(3), 1, ones(3)}, {T(3), -1, ones(3)}, {T(3), 1, T(3), 1}, ...
       {sparse(ones(2,3)), 1}, {T(3), 1, T(4)}};
for c = 1:numel(bad)
  try
    zelv_eig(bad{c}{:});
    fprintf('case %d: no error\n', c);
  catch err
    fprintf('case %d: ', c); disp(err)
  end
end
try
  [a, b, c] = zelv_eig(T(3), 1);
catch err
  disp(err)
end
fprintf('true as k: %g\n', zelv_eig(sparse(1:3,1:3,1:3), true));
