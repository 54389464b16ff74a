% Widths and precisions of any size give their text, or the out-of-memory error when no memory
% can hold it; they never end the text in silence.
[s, msg] = sprintf('%*d', 1e8, 1);
disp([numel(s), double(s(1)), double(s(end - 1)), double(s(end))]), msg
s = sprintf('%.100000000g', pi)
s = sprintf('%.99999999999999999999s|%-*d|', 'abc', -4, 5)
s = sprintf('%.*f|%.*d', -1e12, 2, -1e12, 3)
sizes = {
    '%*d',                      {1e15, 1},   '1e15, 1'
    '%*d',                      {-1e15, 1},  '-1e15, 1'
    '%.*f',                     {1e15, 1},   '1e15, 1'
    '%.1000000000000000d',      {1},         '1'
    '%99999999999999999999d',   {1},         '1'
    '%99999999999999999999s',   {'abc'},     '''abc'''
    '%*d',                      {Inf, 1},    'Inf, 1'
    '%*d',                      {-Inf, 1},   '-Inf, 1'
    '%.*e',                     {Inf, 1},    'Inf, 1'
};
for k = 1:size(sizes, 1)
    try
        sprintf(sizes{k, 1}, sizes{k, 2}{:});
        disp('no error')
    catch e
        fprintf('%-24s of %-9s %s\n', sizes{k, 1}, sizes{k, 3}, e);
    end
end
% fprintf writes nothing when a field cannot be made.
try, fprintf('before %*d\n', 1e15, 1), catch e, disp(e), end
% A star that is not an integer ends the text.
s = sprintf('a%*d|b', NaN, 1)
s = sprintf('a%*d|b', 2.5, 1)
