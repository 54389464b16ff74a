% Delimited text into tables: names line, row names, blank lines, delimiters, quoting, empty fields.
T = readtable('blank.csv')
T = readtable('rownames.csv', 'ReadRowNames', true)
T = readtable('nonames.csv', 'ReadVariableNames', false)
T = readtable('short.csv')
T = readtable('two.txt', 'Delimiter', {';', ','})
T = readtable('empty_field.csv')
T = readtable('quoted.csv');
T.name
T = readtable('quoted.csv', 'TextType', 'string');
T.name
T = readtable('crlf.csv')
% Cell kinds and column types.
T = readtable('kinds.csv');
T.n', T.t', T.h', T.c.', milliseconds(T.d)'
T.day, T.stamp
class(T.mix), T.mix'
% Range cuts the last row and column.
T = readtable('kinds.csv', 'Range', 'A1:B3')
% A quoted field goes on across line breaks, which stay in its text; what writetable writes reads back.
T = readtable('multiline.csv');
T.name, T.v'
W = table({sprintf('one\ntwo'); 'x'}, [1; 2], 'VariableNames', {'s', 'n'});
writetable(W, 'w.csv');
R = readtable('w.csv');
isequal(R.s, W.s), R.n'
