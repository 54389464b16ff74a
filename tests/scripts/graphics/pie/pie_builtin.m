% pie and pie3: wedges, labels, outputs and refusals.
labels = @(p) strjoin(cellfun(@(h) char(get(h, 'String')), p(2:2:end), 'UniformOutput', false), ' ');
p = pie([1 2 3 4]); disp(size(p)), disp(get(p{1}, 'Type')), disp(get(p{2}, 'Type'))
disp(labels(p))
v = get(p{1}, 'Vertices'); disp(v(2, :)), disp(v(3, 1) < 0)
disp(get(gca, 'Visible'))
p = pie([1 2]); disp(size(p)), disp(cellfun(@(h) get(h, 'Type'), p, 'UniformOutput', false))
p = pie3([1 2]); disp(size(p)), disp(cellfun(@(h) get(h, 'Type'), p, 'UniformOutput', false))
disp(get(gca, 'Visible')), disp(get(gca, 'View'))
% Partial pies, zero and negative values.
p = pie([0.2 0.3]); disp(labels(p))
v = get(p{3}, 'Vertices'); disp(round(v(end - 1, :) * 1e4) / 1e4)
p = pie([0 1]); disp(size(get(p{1}, 'Vertices'))), disp(get(p{2}, 'String'))
p = pie([1 -2 3]); disp(size(p)), disp(labels(p))
c = get(p{3}, 'CData'); disp(c(1))
p = pie([1 -2 3], {'a', 'b', 'c'}); disp(labels(p))
p = pie([0.5 0.5 + 5e-9]); disp(get(p{2}, 'String'))
% Explode, label formats and labels.
p = pie([1 2 3], [0 1 0]); q = get(p{4}, 'Position'); disp(abs(norm(q(1:2)) - 1.2) < 1e-12)
v = get(p{3}, 'Vertices'); disp(v(1, :) / 0.1)
p = pie([1 3], '%.1f%%'); disp(labels(p))
p = pie3([1 3], '%.1f%%'); disp(labels(p([3 4 7 8])))
p = pie3([1 3], {''}); disp(get(p{4}, 'String'))
p = pie([1 2], {'x', 'y'}); disp(labels(p))
p = pie(complex(5, 1)); disp(get(p{2}, 'String'))
p = pie(complex(5, 1), 1); disp(size(p))
p = pie(int8([1 1])); disp(get(p{2}, 'String'))
p = pie(gca, [1 1]); disp(isequal(get(p{1}, 'Parent'), gca))
% Refusals make no objects.
cla; n = numel(get(gca, 'Children'));
try, pie([-1 -2]), catch err, disp(err), end
try, pie([]), catch err, disp(err), end
try, pie([1 2 NaN]), catch err, disp(err), end
try, pie(gca), catch err, disp(err), end
try, pie('abc'), catch err, disp(err), end
try, pie([1 2 3], [0 1]), catch err, disp(err), end
try, pie([1 2 3], {'a' 'b'}), catch err, disp(err), end
try, pie([1 2 3], 'abc'), catch err, disp(err), end
try, pie([1 2 3], '%f %f'), catch err, disp(err), end
try, pie3([1 2 3], {'a' 'b'}), catch err, disp(err), end
try, pie(complex(0.5, 1)), catch err, disp(err), end
try, pie([1 2], [1i 0]), catch err, disp(err), end
try, pie([1 2], [NaN 0]), catch err, disp(err), end
try, pie([1 2], [true false]), catch err, disp(err), end
try, pie([1 2], [true false], {'a' 'b'}), catch err, disp(err), end
try, pie([1 2], [0 0], 5), catch err, disp(err), end
try, pie([1 2], [0 0], {'a' 'b'}, 1), catch err, disp(err), end
try, pie(1, 2, 3, 4, 5), catch err, disp(err), end
try, [a, b] = pie([1 2]), catch err, disp(err), end
disp(numel(get(gca, 'Children')) == n)
