% vecnorm: the four kinds on dense and sparse data, dimensions, the p words, empty shapes, NaN
% under the infinity norm, and sums of powers that overflow before the norm does.
A = [1 2 3; 4 5 6];
C = [1+2i 3 4i; -5 6-1i 0];
S = sparse([3 0 0; 4 0 0; 0 0 3]);
cases = {
  'all(abs(vecnorm(A) - sqrt([17 29 45])) < 1e-14)', true;
  'vecnorm(A, 1)', [5 7 9];
  'vecnorm(A, Inf)', [4 5 6];
  'vecnorm(A, ''INF'')', [4 5 6];
  'vecnorm(A, "inf")', [4 5 6];
  'vecnorm(A, int8(1))', [5 7 9];
  'all(abs(vecnorm(A, single(2), 2) - sqrt([14; 77])) < 1e-14)', true;
  'vecnorm(A, 1, 2)', [6; 15];
  'vecnorm(A, Inf, 2)', [3; 6];
  'vecnorm([3 4])', 5;
  'vecnorm(reshape([3 0 0 4], 1, 1, 4))', 5;
  'abs(vecnorm(-7, 0.5) - 7) < 1e-14', true;
  'vecnorm([3+4i; 0], 1)', 5;
  'vecnorm([3+4i 0; 1 1i], 1, 2)', [5; 2];
  'vecnorm([complex(NaN, 1); 2], 1)', NaN;
  'vecnorm(single([complex(NaN, 1); 2]), 1)', single(NaN);
  'vecnorm(sparse([complex(NaN, 1); 2]), 1)', sparse(NaN);
  'vecnorm(C, 2, 3)', abs(C);
  'vecnorm(A, 2, 3)', A;
  'vecnorm(single(C), 1, 5)', single(abs(C));
  'vecnorm([3; 4], 2, true)', 5;
  'vecnorm([NaN; 1], Inf)', 1;
  'vecnorm([1; NaN], Inf)', NaN;
  'vecnorm([NaN; NaN], Inf)', NaN;
  'vecnorm([NaN; 1], 3)', NaN;
  'vecnorm([NaN; Inf], 3)', Inf;
  'vecnorm([2; 2], 3)', 16 ^ (1 / 3);
  'vecnorm([1e200; 1e200], 2)', sqrt(2) * 1e200;
  'vecnorm([1e300; 1e300], 1.5)', 1e300 * 2 ^ (1 / 1.5);
  'vecnorm(zeros(0, 0))', zeros(1, 0);
  'vecnorm(zeros(0, 3))', [0 0 0];
  'vecnorm(zeros(0, 3), 3)', [0 0 0];
  'vecnorm(zeros(0, 3), Inf)', [0 0 0];
  'vecnorm(zeros(3, 0))', zeros(1, 0);
  'vecnorm(zeros(1, 0))', 0;
  'vecnorm(zeros(0, 3), 2, 2)', zeros(0, 1);
  'class(vecnorm(single(C)))', 'single';
  'class(vecnorm(C, 1))', 'double';
  'vecnorm(S)', sparse([5 0 3]);
  'vecnorm(S, 1, 2)', sparse([3; 4; 3]);
  'vecnorm(S, Inf)', sparse([4 0 3]);
  'abs(full(vecnorm(S, 3, 2)) - [3; 4; 3]) < 1e-14', true(3, 1);
  'vecnorm(sparse([1 2 2 0]))', sparse(3);
  'vecnorm(sparse(0))', sparse(0);
  'vecnorm(sparse(-2))', sparse(2);
  'vecnorm(S, 2, 3)', abs(S);
  'vecnorm(sparse([3+4i; 0]), 1)', sparse(5);
  'vecnorm(sparse([3+4i 1; 0 0]), 2, 2)', sparse([sqrt(26); 0]);
  'vecnorm(sparse(single([1 2; 2 0])), Inf)', sparse(single([2 2]));
  'vecnorm(sparse([NaN 2; NaN 0]), Inf)', sparse([0 2]);
  'vecnorm(sparse([NaN 2; 1 0]), 1, 2)', sparse([NaN; 1]);
  'vecnorm(sparse([NaN 2; 1 0]), 2, 2)', sparse([NaN; 1]);
  'vecnorm(sparse(zeros(0, 5)))', sparse(zeros(0, 0));
  'vecnorm(sparse(zeros(0, 5)), 2, 2)', sparse(zeros(0, 0));
  'vecnorm(sparse(zeros(0, 5)), 2, 3)', sparse(zeros(0, 5));
  'vecnorm(sparse(3, 4))', sparse(1, 4);
  'vecnorm(sparse(single(1e30)), 3)', sparse(single(1e30));
  'vecnorm(sparse([1e200 1e200]), 3, 1)', sparse([1e200 1e200]);
  'vecnorm(sparse([1e200; 1e200]), 3)', sparse(1e200 * 2 ^ (1 / 3));
  'vecnorm(sparse([1e200 1e200]), 3, 2)', sparse(1e200 * 2 ^ (1 / 3));
  'vecnorm(sparse([1e200 0]), 2, 2)', sparse(1e200);
  'vecnorm(sparse([1e200 0]), 2, 1)', sparse([1e200 0]);
};
check_cases(cases);
% No finite norm overflows in the sum of powers.
fprintf('%.5g\n', vecnorm([1e200; 1e200], 3));
x = vecnorm(single([1e30; 1e30]), 3);
fprintf('%.5g %s\n', x, class(x));
fprintf('%.5g\n', full(vecnorm(sparse([1e200 0]), 2, 2)));
fprintf('%g\n', vecnorm([NaN; 1e200], 3));
fprintf('%d\n', double(isinf(vecnorm([1e308; 1e308], 1))));
% Sparse results store exactly the norms that are not zero.
v = vecnorm(S);
show('%g,', nnz(v), size(v), nonzeros(v));
v = vecnorm(sparse([NaN 0; NaN 1]), Inf);
show('%g,', nnz(v), full(v));
% The result's column ends are its own: it takes new entries and adds like any sparse matrix.
v = vecnorm(sparse([0 3 0 0; 0 4 0 0]));
v(1, 4) = 2;
v(1, 1) = 1;
show('%g,', nnz(v), full(v), full(v + v));
v = vecnorm(sparse([0 0; 3 0; 4 1]), 2, 2);
v(1) = 7;
show('%g,', nnz(v), full(v), full(v' * v));
% A NaN norm has the same bits along any dimension and stride (the library's kernels differ).
y = reshape(1:37*29, 37, 29); y(25, 10) = NaN;
for p = [1 2]
    r = vecnorm(y, p, 2);
    fprintf('%s %s %s\n', num2hex(vecnorm(y(25, :)', p)), num2hex(r(25)), num2hex(norm(y(25, :), p)));
end
% Complex elements holding a NaN with its sign bit set: the same one NaN as norm gives.
y = complex(ones(30, 29), 1); y(25, 3) = complex(-NaN, 2); y(24, 4) = complex(3, -NaN);
for p = [1 2]
    r = vecnorm(y, p, 2);
    fprintf('%s %s %s %s\n', num2hex(vecnorm(y(25, :).', p)), num2hex(r(25)), num2hex(r(24)), num2hex(norm(y(25, :), p)));
end
