% filter against its difference equation written out over a table of filters and signals: b and
% a of every length from 1 to 14, b longer or shorter than a, no feedback at all, a(1) of 1, of a
% power of two, negative and of neither, initial states, signals shorter than the filter and of
% lengths around four, NaN, infinities and signed zeros in the signal, single and complex
% values, integers, and the working dimension down columns, along rows and along pages. Every
% result must have the same bits.
x = sin(1:41) * 3;
x([7 19]) = [-0 0];
bad_x = x;
bad_x([5 30 31]) = [NaN Inf -Inf];
coef = @(n, first) [first, sin((2:n) * 1.7) / n];
cases = {};
for L = 1:14
  cases(end+1, :) = {sprintf('b and a of %d', L), coef(L, 0.5), coef(L, 1), x, []};
end
cases = [cases; {
  'a(1) 2', coef(9, 1), coef(9, 2), x, [];
  'a(1) -1', coef(9, 1), coef(9, -1), x, [];
  'a(1) 3', coef(9, 1), coef(9, 3), bad_x, [];
  'a(1) -0.5, order 13', coef(14, 1), coef(14, -0.5), bad_x, [];
  'b 3, a 6', coef(3, 1), coef(6, 1), x, [];
  'b 7, a 2', coef(7, 1), coef(2, 1), bad_x, [];
  'b 1, a 5', 2, coef(5, 1), x, [];
  'no feedback, b 1', 3, 1, x, [];
  'no feedback, b 2', [1 1], 1, bad_x, [];
  'no feedback, b 9', coef(9, 1), 1, x, [];
  'no feedback, a(1) 2', coef(5, 1), 2, bad_x, [];
  'no feedback, a(1) -3', coef(6, 1), -3, x, [];
  'initial states', coef(4, 1), coef(4, 1), x, [1 -2 0.5];
  'initial states, b 5, a 2', coef(5, 1), coef(2, 1), x, [1 -0 2 3];
  'signal shorter than the filter', coef(9, 1), coef(9, 1), x(1:5), [];
  'signal of the filter''s length', coef(9, 1), coef(9, 1), x(1:9), [];
  'single', single(coef(9, 1)), single(coef(9, 1)), single(bad_x), [];
  'single, no feedback', single(coef(4, 1)), single(1), single(x), [];
  'zeros, a(1) -1', coef(9, 1), coef(9, -1), zeros(1, 30), [];
  'zeros, no feedback, a(1) -2', coef(3, 1), -2, zeros(1, 21), [];
  'complex', coef(5, 1) + 1i * coef(5, 0), coef(5, 1), x + 2i * fliplr(x), [];
  'complex, no feedback', [1i 2 -1i], 1, x, [];
  'columns', coef(6, 1), coef(6, 1), reshape(x(1:40), 10, 4), [];
  }];
for n = [1:12 37]
  cases(end+1, :) = {sprintf('no feedback, %d samples', n), coef(4, 1), 1, x(1:n), []};
end
for k = 1:size(cases, 1)
  [name, b, a, X, zi] = cases{k, :};
  if isempty(zi)
    got = filter(b, a, X);
  else
    got = filter(b, a, X, zi);
  end
  if size(X, 1) == 1
    dim = 2;
  else
    dim = 1;
  end
  if same_bits(got, difference_equation(b, a, X, zi, dim))
    fprintf('%s: ok\n', name);
  else
    fprintf('%s: wrong\n', name);
  end
end
% Along rows and pages, where the samples of a signal are not neighbours in memory.
R = reshape(sin(1:60), 3, 20);
fprintf('along rows: %d\n', double(same_bits(filter(coef(8, 1), coef(8, 1), R, [], 2), difference_equation(coef(8, 1), coef(8, 1), R, [], 2))));
fprintf('along rows, no feedback: %d\n', double(same_bits(filter(coef(5, 1), 1, R, [], 2), difference_equation(coef(5, 1), 1, R, [], 2))));
Q = reshape(sin(1:60), 2, 3, 10);
fprintf('along pages: %d\n', double(same_bits(filter(coef(3, 1), coef(7, 1), Q, [], 3), difference_equation(coef(3, 1), coef(7, 1), Q, [], 3))));
% Integers in their own arithmetic, exact while no value leaves the type, and saturating in every
% sample once the sums do.
w = int16([3 -1 4 1 -5 9 2 -6 5 3 -5 8 9 7]);
fprintf('int16: %d\n', double(isequal(filter(int16([1 2 -1]), int16([1 -1 1]), w), difference_equation([1 2 -1], [1 -1 1], double(w), [], 2))));
fprintf('int8 saturates: %s\n', mat2str(filter(int8([1 1 1]), int8([1 1]), int8(100 * ones(1, 6)))));
