% Large arrays run on every processor, up to 100000 elements on one thread; the results agree
% element for element between the two, and along the second dimension with the first
% dimension of the transpose.
x = reshape((1:120000) / 7, 400, 300);
y = cumsum(x, 2);
fprintf('%d\n', double(isequal(y, cumsum(x')')));
% The first 250 columns hold 100000 elements: one thread, the same prefix of each row.
fprintf('%d\n', double(isequal(y(:, 1:250), cumsum(x(:, 1:250), 2))));
z = cumsum(x);
fprintf('%d\n', double(isequal(z(1:250, :), cumsum(x(1:250, :)))));
fprintf('%d\n', double(isequal(cumprod(x / 1000, 2, 'reverse'), cumprod(x' / 1000, 'reverse')')));
m = cummax(sin(x), 2);
fprintf('%d\n', double(isequal(m(:, 1:250), cummax(sin(x(:, 1:250)), 2))));
r = cummin(sin(x), 1, 'reverse');
fprintf('%d\n', double(isequal(r(151:400, :), cummin(sin(x(151:400, :)), 1, 'reverse'))));
% Along the third dimension of a 3-D array, lines split across threads mid-page.
p = reshape(mod(1:150000, 97) - 48, 50, 30, 100);
q = cumsum(int8(p), 3);
fprintf('%d\n', double(isequal(q(:, :, 1:60), cumsum(int8(p(:, :, 1:60)), 3))));
fprintf('%d\n', double(isequal(q, permute(cumsum(permute(int8(p), [3 1 2])), [2 3 1]))));
% Along the second dimension of a 3-D array a thread's run of lines crosses pages.
fprintf('%d\n', double(isequal(cummax(p, 2, 'reverse'), permute(cummax(permute(p, [2 1 3]), 'reverse'), [2 1 3]))));
