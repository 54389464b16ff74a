% text: one object per point, the text argument split into lines, added whatever NextPlot says.
h = text(1, 2, 'hello'); disp(size(h)), disp(get(h{1}, 'Position')), disp(get(h{1}, 'String')), disp(class(get(h{1}, 'String')))
h = text([1 2], [3 4], {'a', 'b'}); disp(get(h{1}, 'String')), disp(get(h{2}, 'String')), disp(get(h{2}, 'Position'))
h = text([1 2], [3 4], 'a'); disp(get(h{2}, 'String'))
h = text([1 2], [3 4], ["a" "b"]); disp(get(h{2}, 'String'))
h = text(1, 2, ['ab'; 'cd']); disp(size(h)), disp(get(h{1}, 'String'))
h = text([1 2], [3 4], ['ab'; 'cd']); disp(get(h{1}, 'String')), disp(get(h{2}, 'String'))
h = text(1, 2, {'ab', 'cd'}); disp(size(get(h{1}, 'String')))
h = text([1 2], [3 4], {['ab'; 'cd'], 'e'}); disp(size(get(h{1}, 'String'))), disp(size(get(h{2}, 'String')))
h = text(1, 'a', 2); disp(get(h{1}, 'Position'))
h = text(int8(1), single(2), 'a'); disp(get(h{1}, 'Position'))
h = text(1, 2, 3, 'z'); disp(get(h{1}, 'Position'))
h = text(1, 2, 'a', 'Position', [5 6 0]); disp(get(h{1}, 'Position'))
cla; plot(1:3); n = numel(get(gca, 'Children')); h = text(); disp(size(h)), disp(numel(get(gca, 'Children')) - n)
text(2, 2, 'more'); disp(numel(get(gca, 'Children')) - n)
h = text(gca, 1, 2, 'a'); disp(get(h{1}, 'Position'))
n = numel(get(gca, 'Children'));
try, text('hello'), catch err, disp(err), end
try, text(1, 2, 'a', 'b'), catch err, disp(err), end
try, text(1, 2, struct()), catch err, disp(err), end
try, text(1, 2), catch err, disp(err), end
try, text([1 2], [3 4 5], 'a'), catch err, disp(err), end
try, text([], [], 'a'), catch err, disp(err), end
try, text(ones(2), ones(2), 'a'), catch err, disp(err), end
try, text([1 2 3], [3 4 5], {'a', 'b'}), catch err, disp(err), end
try, text([1 2 3], [3 4 5], ['ab'; 'cd']), catch err, disp(err), end
try, text(1, 2, {struct()}), catch err, disp(err), end
try, [a, b] = text(1, 2, 'a'), catch err, disp(err), end
disp(numel(get(gca, 'Children')) - n)
