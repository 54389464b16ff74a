% Delimited text from tables: column texts, headers, quoting, rows, modes, round trips.
T = table([1; 0.5; -2], int32([1 2; 3 4; 5 6]), 'VariableNames', {'A', 'B'});
writetable(T, 'out.csv');
disp(fileread('out.csv'))
U = readtable('out.csv');
isequal(U.A, T.A), isequal(U.B_1, double(T.B(:, 1))), isequal(U.B_2, double(T.B(:, 2)))
% One text per element kind; sparse expanded, a code without category, cells of uneven width.
S = table(["a,b"; "c"], categorical({'x'; 'y'}, {'x'}), sparse([0 0; 3 0]), {[1 2]; [3 4 5]}, ...
          ['ab'; 'cd'], [1+2i; 1-2i], [true; false], uint8([200; 7]), ...
          'VariableNames', {'s', 'c', 'sp', 'ce', 'ch', 'z', 'l', 'u'});
writetable(S, 's.csv');
disp(fileread('s.csv'))
% A tab delimiter leaves the comma unquoted; 'all' quotes texts but no number; row names.
writetable(S(:, {'s', 'c', 'l'}), 's.txt', 'Delimiter', 'tab', 'QuoteStrings', 'all', 'WriteRowNames', true);
disp(strrep(fileread('s.txt'), char(9), '<TAB>'))
writetable(S(:, {'s'}), 's.txt', 'Delimiter', '\t');
disp(strrep(fileread('s.txt'), char(9), '<TAB>'))
writetable(S(:, {'s', 'l'}), 's.txt', 'Delimiter', '||', 'QuoteStrings', 'none');
disp(fileread('s.txt'))
% Inner quotes are doubled, so the text reads back as written.
Q = table({'a"b'; 'plain'}, [1; 2], 'VariableNames', {'t', 'n'});
writetable(Q, 'q.csv');
disp(fileread('q.csv'))
R = readtable('q.csv');
R.t
% Named rows, append after the existing content, a table without rows.
N = table([1; 2], 'VariableNames', {'v'}, 'RowNames', {'r1', 'r2'});
writetable(N, 'n.csv', 'WriteRowNames', true);
writetable(N, 'n.csv', 'WriteMode', 'append', 'WriteVariableNames', false);
disp(fileread('n.csv'))
writetable(T([], :), 'empty.csv');
disp(fileread('empty.csv'))
% Default names: table.txt, and out becomes out.txt.
writetable(T);
writetable(T, 'plain');
[isfile('table.txt'), isfile('plain.txt')]
% Date columns of their own patterns and zones, one after another: each keeps its own; numbers
% at the ends of the range.
t = datetime(2020, 3, 1, 22, 30, 0, 'TimeZone', 'UTC', 'Format', 'yyyy-MM-dd HH:mm');
k = datetime(2020, 3, 1, 22, 30, 0, 'TimeZone', 'Asia/Tokyo', 'Format', 'yyyy-MM-dd HH:mm');
p = datetime(2020, 3, 1, 22, 30, 0);
D = table([t; t + days(1)], [k; k + days(1)], [p; p + days(1)], [t; t], [1e20; -0], [NaN; -Inf], ...
          'VariableNames', {'utc', 'tokyo', 'plain', 'again', 'x', 'y'});
writetable(D, 'd.csv');
disp(fileread('d.csv'))
