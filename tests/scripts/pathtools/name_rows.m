% exist, which and type read their name from a char row however it is laid out: a row of a
% two-row char array, a row reversed or picked out of a longer one, an empty row.
addpath('lib');
names = ['fa'; 'gb'];
x = 'xgbx';
rows = {names(1, :), names(2, :), names(:, 1)', fliplr('bg'), x(2:3), '', char(zeros(1, 0))};
for k = 1:numel(rows)
    name = rows{k};
    fprintf('[%s] %dx%d: exist %d, which [%s]\n', name, size(name, 1), size(name, 2), exist(name), ...
            strrep(strjoin(which(name), ','), pwd, '.'));
end
type(names(2, :))
type(fliplr('af'))
which(names(1, :))
% Two rows, or more dimensions, are no name.
bad = {names, reshape('fa', 1, 1, 2)};
for k = 1:numel(bad)
    try, exist(bad{k}), catch err, disp(err), end
    try, which(bad{k}), catch err, disp(err), end
    try, type(bad{k}), catch err, disp(err), end
end
