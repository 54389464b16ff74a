% One a(k).name = v statement run on a struct array, then on value and handle object arrays held by
% the same variable, then on a struct again: each pass stores as its value's kind stores.
for j = 1:5
    if j == 2, a = [Point(1, 2) Point(3, 4)]; end
    if j == 4, a = struct('X', {5, 6}); end
    if j == 5, clear a, a = [Point Point Point]; end
    a(2).X = 10 * j;
    if isstruct(a), disp([a.X]), else, fprintf('%s %g %g\n', class(a), a(1).X, a(2).X), end
end
h = [Counter Counter Counter Counter];
for j = 1:4
    h(j).Count = j;
    if j == 2, g = h; h = struct('Count', {0, 0, 0, 0}); end
    if j == 3, h = g; end
end
disp(class(h)), disp([h(1).Count, h(2).Count, h(3).Count, h(4).Count])
