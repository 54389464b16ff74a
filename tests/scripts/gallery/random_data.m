% integerdata, uniformdata and normaldata: draws of a private engine seeded by the call, sizes,
% several results from one engine, and the refusals; cycol's block from randn.
csv('%.17g', gallery('uniformdata', 1, 0))
csv('%d', gallery('integerdata', 10, 3, 1))
csv('%.15g', gallery('normaldata', 2, 1))
csv('%.17g', gallery('uniformdata', [1 3], 4294967295))
csv('%d', gallery('integerdata', [-2 2], 1, 6, 0), gallery('integerdata', [7 7], 1, 2, 5))
csv('%d', gallery('integerdata', [-2147483648 2147483647], 1, 3, 9))
csv('%d', gallery('integerdata', [0 2147483647], 1, 3, 9))
[a, b, c] = gallery('uniformdata', 1, 0);
d = gallery('uniformdata', 3, 1, 0);
fprintf('uniform results continue: %d\n', double(isequal([a; b; c], d)));
[a, b] = gallery('normaldata', 1, 3, 2);
d = gallery('normaldata', 1, 6, 2);
fprintf('normal cache carries over: %d\n', double(isequal([a b], d)));
rand(3); randn(2);
fprintf('same numbers again: %d %d\n', double(isequal(gallery('normaldata', 3, 7), gallery('normaldata', 3, 7))), ...
        double(isequal(gallery('integerdata', 5, 4, 7), gallery('integerdata', 5, 4, 7))));
sizes = {{2, 3, 1}, {[2 3 4], 1}, {-1, 1}, {zeros(0, 1), 1}, {[2 2; 2 2], 1}, {int8(2), 0, 1}, {2, 4294967295}};
for k = 1:numel(sizes)
  disp(size(gallery('uniformdata', sizes{k}{:})));
end
v = gallery('integerdata', 10, 5, 1);
fprintf('integerdata 10 5 1: %s %d %d %d\n', class(v), numel(v), min(v(:)), max(v(:)));
calls = {{'uniformdata', 2, -1}, {'uniformdata', 2, 2^32}, {'uniformdata', 2, 1.5}, {'uniformdata', 2.5, 1}, ...
         {'uniformdata', 2, 2.5, 1}, {'uniformdata', 3}, {'integerdata', 10, 3}, {'integerdata', 0, 2, 1}, ...
         {'integerdata', [5 1], 2, 1}, {'integerdata', [1 2 3], 2, 1}, {'integerdata', 2.5, 2, 1}, ...
         {'normaldata', {2}, 1}, {'normaldata', 2^40, 2^40, 1}, {'integerdata', [5 1], 2.5, -1}};
refusals(calls)
% cycol: columns repeat with the period, and the block is what randn gives.
A = gallery('cycol', [3 8], 3);
rng(5); B = gallery('cycol', [3 8], 3);
rng(5); R = randn(3, 3);
fprintf('cycol: %dx%d %d %d %d\n', size(A, 1), size(A, 2), double(isequal(A(:, 4:6), A(:, 1:3))), ...
        double(isequal(A(:, 7:8), A(:, 1:2))), double(isequal(B(:, 1:3), R)));
rng(1); C = gallery('cycol', 5); rng(1); r = randn(5, 1);
fprintf('cycol 5: %d\n', double(isequal(C, repmat(r, 1, 5))));
for c = [1 2 6 10]
  rng(2); X = gallery('cycol', [2 c]); rng(2); Y = randn(2, c);
  p = [find(all(X(:, 2:end) == X(:, 1), 1), 1), c];
  fprintf('cycol period for %d: %d, block %d\n', c, p(1), double(isequal(X(:, 1:p(1)), Y(:, 1:p(1)))));
end
shapes = {{[4 2], 5}, {0}, {-2}, {[3 0]}, {[-1 4]}, {[0 4]}, {int8([3 4])}, {true}, {4, 'single'}};
for k = 1:numel(shapes)
  X = gallery('cycol', shapes{k}{:});
  fprintf('%s %dx%d\n', class(X), size(X, 1), size(X, 2));
end
calls = {{[3 -4], 0}, {[1 2 3]}, {[]}, {2.5}, {[2.5 3]}, {3+4i}, {'a', 2}, {4, 2.5}, {4, 0}, {4, -1}, {4, 2, 1}};
refusals(calls, 'cycol')
