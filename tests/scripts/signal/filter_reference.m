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
% Final states beside the outputs, over the same kinds of filters with initial states of their
% own: every order from 0 to 12, a(1) not 1, b longer or shorter than a, no feedback, states
% holding signed zeros, NaN and infinities, signals shorter than the states, single and complex
% values, and one state column per signal down columns, along rows, along the middle one of
% three dimensions, along pages and beyond x's dimensions.
states = @(n) cos((1:n) * 2.3) * 2;
M = reshape(sin(1:120) * 2, 12, 10);
M([3 40 77]) = [NaN -0 Inf];
T = reshape(bad_x(1:40), 2, 5, 4);
cases = {};
for L = 1:13
  cases(end+1, :) = {sprintf('order %d', L - 1), coef(L, 0.5), coef(L, 1), x, states(L - 1), 2};
end
cases = [cases; {
  'a(1) -2, states', coef(9, 1), coef(9, -2), x, states(8), 2;
  'a(1) 3, no states', coef(9, 1), coef(9, 3), bad_x, [], 2;
  'b 9, a 3', coef(9, 1), coef(3, 1), x, states(8), 2;
  'b 2, a 10', coef(2, 1), coef(10, 1), bad_x, states(9), 2;
  'no feedback, states', coef(9, 1), 1, bad_x, states(8), 2;
  'no feedback, a(1) 4, states', coef(6, 1), 4, x, states(5), 2;
  'states of -0, NaN and Inf', coef(6, 1), coef(6, 1), x, [-0 NaN 1 Inf -0], 2;
  'signal shorter than the states', coef(9, 1), coef(9, 1), x(1:3), states(8), 2;
  'one sample, no feedback', coef(5, 1), 1, x(1), states(4), 2;
  'single', single(coef(8, 1)), single(coef(8, 1)), single(bad_x), single(states(7)), 2;
  'complex', coef(4, 1) + 0.5i * coef(4, 0), coef(4, 1), x + 1i * fliplr(x), states(3) - 2i * states(3), 2;
  'columns, a state column each', coef(5, 1), coef(5, 1), M, reshape(states(40), 4, 10), 1;
  'columns, one shared state', coef(5, 1), coef(5, 1), M, states(4), 1;
  'columns, no feedback, a column each', coef(7, 1), 1, M, reshape(states(60), 6, 10), 1;
  'rows, a state column each', coef(4, 1), coef(7, 1), M, reshape(states(72), 6, 12), 2;
  'rows, no feedback', coef(3, 1), 1, M, reshape(states(24), 2, 12), 2;
  'pages, a state column each', coef(3, 1), coef(3, 1), T, reshape(states(20), 2, 2, 5), 3;
  'pages, no states', coef(9, 1), coef(9, 1), T, [], 3;
  'middle dimension, a state column each', coef(4, 1), coef(4, 1), T, reshape(states(24), 3, 2, 4), 2;
  'beyond the dimensions', coef(3, 1), coef(3, 1), M, reshape(states(240), 2, 12, 10), 3;
  }];
for k = 1:size(cases, 1)
  [name, b, a, X, zi, dim] = cases{k, :};
  [got, got_zf] = filter(b, a, X, zi, dim);
  [want, want_zf] = difference_equation(b, a, X, zi, dim);
  if same_bits(got, want) && same_bits(got_zf, want_zf)
    fprintf('%s, with final states: ok\n', name);
  else
    fprintf('%s, with final states: wrong\n', name);
  end
end
% Many signals side by side, more samples than one pass holds: columns and rows beyond a multiple
% of eight, the middle and last of three dimensions, groups of two to seven, every kind of filter
% above, and zero lanes beside nonzero ones.
G = reshape(sin((1:300 * 19) * 0.7) * 2, 300, 19);
G([5 700 1400 2222]) = [NaN -0 Inf -Inf];
H = G.';
Gz = G;
Gz(:, 3) = 0;
F = reshape(cos(1:8 * 10 * 30), 8, 10, 30);
W = reshape(sin(1:3 * 9 * 40), 3, 9, 40);
cases = {
  'many columns, order 8', coef(9, 1), coef(9, 1), G, reshape(states(8 * 19), 8, 19), 1;
  'many columns, order 13', coef(14, 1), coef(14, 1), G, [], 1;
  'many columns, a(1) 2', coef(5, 1), coef(5, 2), G, [], 1;
  'many columns, a(1) -3, b 2, a 7', coef(2, 1), coef(7, -3), G, states(6), 1;
  'many columns, b 1, a 4', 2, coef(4, 1), G, [], 1;
  'many columns, b 6, a 2', coef(6, 1), coef(2, 1), G, [], 1;
  'many columns, single', single(coef(8, 1)), single(coef(8, 1)), single(G), single(states(7)), 1;
  'many columns of zeros, a(1) -1', coef(9, 1), coef(9, -1), zeros(30, 9), [], 1;
  'a column of zeros among others, a(1) -1', coef(5, 1), coef(5, -1), Gz, [], 1;
  'many rows, order 8', coef(9, 1), coef(9, 1), H, reshape(states(8 * 19), 8, 19), 2;
  'many rows, no feedback', coef(5, 1), 1, H, [], 2;
  'many rows, order 0', 3, 2, H, [], 2;
  'many rows, b 1, a 2', 0.5, coef(2, 1), H, [], 2;
  'many rows, a(1) 3, b 3, a 5', coef(3, 1), coef(5, 3), H, [], 2;
  'many rows, single', single(coef(7, 1)), single(coef(7, 1)), single(H), single([]), 2;
  'many rows of zeros, a(1) -2', coef(3, 1), coef(3, -2), zeros(9, 30), [], 2;
  'a row of zeros among others, a(1) -1', coef(5, 1), coef(5, -1), Gz.', [], 2;
  'middle dimension of many', coef(4, 1), coef(4, 1), F, reshape(states(3 * 8 * 30), 3, 8, 30), 2;
  'last dimension of many', coef(3, 1), coef(6, 1), W, [], 3;
  'two columns', coef(9, 1), coef(9, 1), G(:, 1:2), reshape(states(16), 8, 2), 1;
  'three columns, a(1) 2', coef(4, 1), coef(6, 2), G(:, 3:5), [], 1;
  'six columns, single', single(coef(5, 1)), single(coef(5, 1)), single(G(:, 1:6)), single([]), 1;
  'two rows, b 1, a 3', 1.5, coef(3, 1), H(1:2, :), [], 2;
  'six rows, a(1) -3', coef(7, 1), coef(7, -3), H(3:8, :), reshape(states(36), 6, 6), 2;
  'five rows, single', single(coef(8, 1)), single(coef(8, 1)), single(H(1:5, :)), single([]), 2;
  'seven rows, single, no feedback', single(coef(4, 1)), single(1), single(H(1:7, :)), single([]), 2;
  };
for k = 1:size(cases, 1)
  [name, b, a, X, zi, dim] = cases{k, :};
  [got, got_zf] = filter(b, a, X, zi, dim);
  [want, want_zf] = difference_equation(b, a, X, zi, dim);
  if same_bits(got, want) && same_bits(got_zf, want_zf)
    fprintf('%s: ok\n', name);
  else
    fprintf('%s: wrong\n', name);
  end
end
[y, zf] = filter(int32([2 -1 3]), int32([1 2]), int32([5 -3 8 1 -7]), int32([4 -6]));
[want, want_zf] = difference_equation([2 -1 3], [1 2], [5 -3 8 1 -7], [4 -6], 2);
fprintf('int32 with final states: %d\n', double(isequal(y, want) && isequal(zf, want_zf)));
