% for-loops step through the columns of object arrays, and repmat tiles them: value classes are
% copied, handles shared.
pts = [Point(1, 2) Point(3, 4)];
for p = pts
    disp(p.X + p.Y)
end
grid = [Point(1, 0) Point(2, 0); Point(3, 0) Point(4, 0)];
for c = grid
    disp(size(c))
    disp(c(2).X)
end
tiled = repmat(Point(5, 6), 2, 3);
disp(class(tiled))
disp(size(tiled))
tiled(1, 2).X = 9;
disp([tiled(1, 1).X tiled(1, 2).X tiled(2, 3).X])
pages = repmat(pts, [2 1 2]);
disp(size(pages))
disp(pages(2, 2, 2).Y)
k = Counter;
ks = repmat(k, 1, 3);
ks(3).inc();
disp(k.Count)
for h = [k Counter]
    h.inc();
end
disp(k.Count)
for h = ks
    disp(h.Count)
end
