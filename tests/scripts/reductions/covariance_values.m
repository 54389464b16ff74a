% cov and corrcoef: the vector, matrix and two-variable forms, weights, empty and one-element
% inputs, first pages of N-D arrays, NaN rows and columns, and single data kept single.
show('%g,', cov([1 2 3], [4 5 6]), cov(5, 7), cov([1 2 3], [4 5 6], 1))
H = [5 0 3 7; 1 -5 7 3; 4 9 8 10];
cases = {
  'cov([], 7)', NaN;
  'cov(5)', 0;
  'cov(zeros(0, 3))', NaN;
  'cov(single([]))', single(NaN);
  'cov([1 2 3 4])', 1.6666666666666667;
  'cov([1; 2; 3; 4])', 1.6666666666666667;
  'cov([1 2 3 4], 1)', 1.25;
  'cov(H(1, 1) / 3 + H(2, 1) / 3 + H(3, 1) / 3)', 0;
  'cov(1, 2, 0)', zeros(2);
  'cov(1, 2, ''x'')', zeros(2);
  'cov([], [], 0)', NaN(2);
  'cov(zeros(0, 3), zeros(2, 0))', NaN(2);
  'cov([1 2 3; 4 5 6], [1 2; 3 4; 5 7])', cov([1; 4; 2; 5; 3; 6], [1; 3; 5; 2; 4; 7]);
  'cov([1 2 3], [4 5 6], int8(1))', 2 / 3 * ones(2);
  'cov(single([1 2 3]), single(1))', single(2 / 3);
  'class(cov(single([1 2; 3 5])))', 'single';
  'cov(reshape(1:6, 1, 2, 3))', NaN(2);
  'cov(reshape(1:6, 1, 2, 3), 1)', zeros(2);
  'cov(cat(3, [1 2; 3 5], [9 9; 9 9]))', cov([1 2; 3 5]);
  'cov([1 2; 3 4])', [2 2; 2 2];
  'isnan(cov([1 NaN; 2 3; 3 4]))', logical([0 1; 1 1]);
  'isnan(cov([1 2], [NaN 3]))', logical([0 1; 1 1]);
  'corrcoef([2 1; 2 2; 2 3; 2 5])', [NaN NaN; NaN 1];
  'corrcoef(3, 3)', NaN;
  'corrcoef(3, 5)', 1;
  'corrcoef(0, 1e-17)', NaN;
  'corrcoef(NaN, 2)', 1;
  'corrcoef(Inf, Inf)', 1;
  'corrcoef(single(1), single(2))', single(1);
  'corrcoef(single(1), single(1))', single(NaN);
  'corrcoef(5)', NaN;
  'corrcoef([])', NaN;
  'corrcoef(zeros(0, 3))', NaN;
  'corrcoef(reshape(1:5, 1, 1, 5))', NaN;
  'corrcoef([1 2 3])', 1;
  'corrcoef([1; NaN; 3])', 1;
  'corrcoef(zeros(0, 0), zeros(1, 0))', NaN(2);
  'isnan(corrcoef([1 1 3; 2 2 1; NaN 3 2]))', logical([1 1 1; 1 0 0; 1 0 0]);
  'class(corrcoef(single([1 2; 3 5; 4 4])))', 'single';
};
check_cases(cases);
% Every term is formed on its own, so diagonals may miss 1 by a unit in the last place.
R = corrcoef(H);
show('%.4f,', R);
show('%d,', double(all(abs(diag(R) - 1) < 4 * eps)), double(all(all(abs(R - R.') < 4 * eps))));
C = cov(H);
show('%.4f,', C);
fprintf('%.17g\n', C(1, 1));
P = corrcoef([1 2 3 4], [2 1 4 3]);
Q = corrcoef([1 2 3 4; 2 1 4 3].');
show('%d,', double(isequal(P, Q)), double(abs(P(1, 2) - 0.6) < 1e-15));
R = corrcoef([1 1 3; 2 2 1; NaN 3 2]);
show('%.15g,', R(2:3, 2:3));
show('%d,', double(isequal(corrcoef([1 2 3; 4 6 5], [1 2; 3 4; 6 5]), corrcoef([1 4 2 6 3 5], [1 3 6 2 4 5]))));
