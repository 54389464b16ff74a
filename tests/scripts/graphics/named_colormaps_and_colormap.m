% Named colormaps: lengths, anchors and the count argument; colormap on a figure.
format long
c = jet; disp(size(c)), disp(c([1 end], :))
disp(jet(5))
h = hsv(7); disp(h(2:3, :))
disp(gray(3))
disp(parula(1))
disp(colorcube(8))
l = lines(9); disp(isequal(l(8:9, :), l(1:2, :)))
l = lines(300); disp(isequal(unique(l(256:end, :), 'rows'), [0.4941 0.3411 0.7607]))
f = flag(5); disp(f(5, :))
p = prism(7); disp(isequal(p(7, :), p(1, :)))
disp([size(jet(0)); size(jet([])); size(jet(-3)); size(jet(int8(4))); size(jet(single(4))); size(jet(4+0i))])
try, jet(2.5), catch err, disp(err), end
disp(size(lines(2.5)))
x = flag(2.5); disp(size(x))
x = lines(2+1i); disp(size(x))
disp(size(lines([3 4])))
try, jet([3 4]), catch err, disp(err), end
try, jet(2+1i), catch err, disp(err), end
try, jet(Inf), catch err, disp(err), end
try, lines([NaN 2]), catch err, disp(err), end
try, jet('a'), catch err, disp(err), end
try, jet({3}), catch err, disp(err), end
try, jet(1, 2), catch err, disp(err), end
try, [a, b] = jet, catch err, disp(err), end
% colormap: a name keeps the length of the last matrix; "default" goes back to 256 rows of jet.
colormap(gray(16)); colormap("parula"); cm = colormap;
disp(size(cm)), disp(max(max(abs(cm - parula(16)))))
colormap("default"); cm = colormap; disp(size(cm)), disp(isequal(cm, jet(256)))
colormap([1 0 0; 0 1 0]); disp(size(jet))
colormap(uint8([255 0 0])); disp(colormap)
colormap hot; disp(size(colormap))
try, colormap([1 2]), catch err, disp(err), end
try, colormap([]), catch err, disp(err), end
try, colormap([0 0 2]), catch err, disp(err), end
try, colormap(true), catch err, disp(err), end
try, colormap(["jet" "hot"]), catch err, disp(err), end
try, colormap("jet", 5), catch err, disp(err), end
colormap(gray(4)); try, colormap("nosuchmap"), catch err, disp(err), end
disp(size(colormap))
ax = gca; colormap(ax, [0 0 1]); disp(colormap(ax)), disp(size(colormap))
try, [a, b] = colormap, catch err, disp(err), end
