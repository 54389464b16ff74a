% Two unnamed lines are listed as data1 and data2; a second call keeps the legend.
plot([1 2; 3 4]);
lg = legend;
disp(get(lg{1}, 'String'))
lg2 = legend;
disp(lg2{1}.SelfID == lg{1}.SelfID)
% Extra labels are dropped with one warning; too few labels list only the first series.
legend('a', 'b', 'c');
disp(get(lg{1}, 'String'))
clf; plot([1 2 3; 4 5 6; 7 8 9]);
lg = legend('a');
disp(get(lg{1}, 'String'))
% Labels from cells, texts and char matrices.
clf; plot([1 2; 3 4]);
try, legend({'a', 'b'}, 'x'), catch err, disp(err), end
lg = legend('x', {'a', 'b'});
disp(get(lg{1}, 'String'))
clf; plot([1 2]);
lg = legend(['row1'; 'row2']);
s = get(lg{1}, 'String');
disp(size(s)), disp(strrep(s, newline, '|'))
clf; plot([1 2; 3 4]);
lg = legend(['row1'; 'row2']);
disp(get(lg{1}, 'String'))
% Option words.
lg = legend('a');
legend('Boxoff');
disp(get(lg{1}, 'Box')), disp(get(lg{1}, 'String'))
lg = legend('a', 'off');
disp(get(lg{1}, 'String'))
legend('toggle'); disp(get(lg{1}, 'Visible'))
legend('toggle'); disp(get(lg{1}, 'Visible'))
legend('hide'); disp(get(lg{1}, 'Visible'))
lg = legend(gca, 'Location', 'northwest');
disp(get(lg{1}, 'Location')), disp(get(lg{1}, 'Visible'))
r = legend('OFF');
disp(isgraphics(lg{1})), disp(class(r)), disp(size(r))
lg = legend;
disp(isgraphics(lg{1}))
% Subsets.
clf; h = plot([1 2 3; 4 5 6; 7 8 9]);
lg = legend(h{2});
disp(get(lg{1}, 'String')), disp(get(h{2}, 'DisplayName'))
lg = legend({h{1}, h{3}}, 'one', 'three');
disp(get(lg{1}, 'String'))
subplot(2, 1, 1); a1 = plot([1 2]);
subplot(2, 1, 2); a2 = plot([2 1]);
try, legend({a1{1}, a2{1}}), catch err, disp(err), end
try, legend({a1{1}, 3}), catch err, disp(err), end
try, legend({'a', 3}), catch err, disp(err), end
try, legend(gcf), catch err, disp(err), end
try, legend(struct('x', 1)), catch err, disp(err), end
try, [p, q] = legend; catch err, disp(err), end
% Properties of the legend object.
lg = legend;
try, set(lg{1}, 'NumColumns', 2.5), catch err, disp(err), end
disp(get(lg{1}, 'NumColumns'))
set(lg{1}, 'NumColumns', 0); disp(get(lg{1}, 'NumColumns'))
set(lg{1}, 'Position', [0.1 0.1 0.2 0.2]); disp(get(lg{1}, 'Location'))
% A refused value makes no legend.
clf; plot([1 2]);
try, legend('a', 'NumColumns', 2.5), catch err, disp(err), end
try, legend('a', 'Location', 'nowhere'), catch err, disp(err), end
disp(numel(findall(gcf, 'Type', 'legend')))
lg = legend('a', 'NumColumns', 3);
disp(numel(findall(gcf, 'Type', 'legend'))), disp(get(lg{1}, 'NumColumnsMode'))
% An option word keeps the listed subset.
clf; h = plot([1 2 3; 4 5 6; 7 8 9]);
lg = legend(h{2}, 'two');
legend('boxoff');
disp(get(lg{1}, 'String')), disp(get(lg{1}, 'Box'))
legend('show');
disp(get(lg{1}, 'String'))
