% alim with no figure open makes a figure and axes, sets ALim and answers nothing.
alim([0 1])
disp(numel(findall(0, 'Type', 'figure'))), disp(get(gca, 'ALim')), disp(get(gca, 'ALimMode'))
bad = {[1 1], [2 1], [NaN 1], [-Inf 1]};
for k = 1:numel(bad), try, alim(bad{k}), catch err, disp(err), end, end
alim([0 Inf]); disp(alim)
alim(int8([0; 5])); disp(alim)
try, alim([1 2 3]), catch err, disp(err), end
disp(alim('MODE'))
alim('Auto'); disp(get(gca, 'ALimMode'))
words = {'', 'on', true, {0, 1}};
for k = 1:numel(words), try, alim(words{k}), catch err, disp(err), end, end
try, alim(5, [0 1]), catch err, disp(err), end
ax = gca; alim(ax, [0.25 0.75]); disp(alim(ax))
try, a = alim(ax, [0 1], 3), catch err, disp(err), end
% alpha: the patch takes the value, the line keeps its own; texts that read as numbers.
cla; p = patch([0 1 1], [0 0 1], 'r'); h = line([0 1], [1 0]);
alpha(0.3); disp(get(p{1}, 'FaceAlpha'))
vals = {'0.5', '.5', '+.5', 'OPAQUE', 'clear'};
for k = 1:numel(vals), alpha(vals{k}); disp(get(p{1}, 'FaceAlpha')), end
unknown = {'XX', '+', '.', '+.', repmat('9', 1, 400), "", true, {1}};
for k = 1:numel(unknown), try, alpha(unknown{k}), catch err, disp(err), end, end
try, alpha(gcf, 0.5), catch err, disp(err), end
try, alpha(h, 0.5), catch err, disp(err), end
try, alpha(p), catch err, disp(err), end
alpha(h)
try, a = alpha(0.5), catch err, disp(err), end
disp(get(p{1}, 'FaceAlpha'))
try, alpha(p, 'flat'), catch err, disp(err), end
alpha(p, 'x'); disp(get(p{1}, 'FaceVertexAlphaData')'), disp(get(p{1}, 'FaceAlpha'))
alpha(p, 'interp'); disp(get(p{1}, 'FaceAlpha'))
% An empty cell only makes sure there are axes.
alpha({}, 0.5)
alpha(ax, 'scaled'); disp(get(p{1}, 'AlphaDataMapping'))
alpha([], 0.5)
try, alpha('x', 0.5), catch err, disp(err), end
% A scatter takes a constant on its marker face and edge.
cla; s = scatter(1:3, 1:3);
alpha(0.5); disp([get(s{1}, 'MarkerFaceAlpha'), get(s{1}, 'MarkerEdgeAlpha')])
% A bar takes no transparency data.
cla; b = bar(1:3);
try, alpha('rand'), catch err, disp(err), end
try, alpha(b, 'flat'), catch err, disp(err), end
% alphamap: a result is returned and not stored.
a = alphamap('rampup', 1)
disp(alphamap('rampdown', 1)), disp(alphamap('vup', 1)), disp(alphamap('vup', 2))
a = alphamap('vup', 3)
a = alphamap('vdown', 3)
a = alphamap('vup', 5)
a = alphamap('rampup', 2.7)
disp(size(alphamap('rampup', 0.5)))
n = {0, -1, NaN};
for k = 1:3, try, alphamap('rampup', n{k}), catch err, disp(err), end, end
alphamap([0.1 0.2 0.3 0.4]);
a = alphamap('spin')
disp(alphamap('spin', 2)), disp(alphamap('spin', -1)), disp(alphamap('spin', 4))
try, alphamap('spin', 5), catch err, disp(err), end
try, alphamap('spin', 1.5), catch err, disp(err), end
disp(alphamap('spin', []))
disp(alphamap)
disp(alphamap('increase', 0.5)), disp(alphamap('decrease', -0.5)), disp(alphamap('increase', 0))
try, alphamap('RampUp'), catch err, disp(err), end
try, alphamap('default', 'x'), catch err, disp(err), end
try, alphamap([]), catch err, disp(err), end
try, alphamap(ones(2)), catch err, disp(err), end
try, alphamap({1}), catch err, disp(err), end
alphamap([0.5; 0.25]); disp(size(alphamap))
try, alphamap('spin'), catch err, disp(err), end
alphamap('default', 7); disp(size(alphamap)), disp(size(get(gca, 'AlphaMap')))
alphamap(gca, 'rampdown', 3); disp(get(gca, 'AlphaMap')), disp(size(alphamap(gcf)))
% Charts without an alpha map.
figure; pc = piechart([1 2 3]);
try, alphamap(pc, [0 1]), catch err, disp(err), end
try, alphamap(pc, 'default'), catch err, disp(err), end
try, alphamap(pc), catch err, disp(err), end
