% No workbook format is written: the array goes to a .csv file beside the given name.
xlswrite('out.xlsx', [1 2; 3 4])
s = xlswrite('one.xlsx', 7)
[s, m] = xlswrite('two.xls', [1/3 1e6; 123456 -0])
% Element texts of every kind of array.
xlswrite('ints.csv', [intmin('int64') intmax('int64'); 0 -1]);
xlswrite('uints.csv', [intmax('uint64') 0]);
xlswrite('small.csv', [int8(-128) int8(127)]);
xlswrite('bytes.csv', uint8([255; 0]));
xlswrite('logical.csv', [true false]);
xlswrite('chars.csv', ['ab'; 'cd']);
xlswrite('single.csv', single([0.1 1e-5]));
xlswrite('complex.csv', [3+4i, 3-4i, complex(3, -0), complex(3, NaN)]);
xlswrite('special.csv', [NaN -Inf Inf]);
xlswrite('texts1.csv', ["a" ""; "" "b"]);
xlswrite('texts2.csv', ["a" ""; "b" ""]);
xlswrite('texts3.csv', ["" "a"; "" "b"]);
xlswrite('cells.csv', {1 2; 3 4});
xlswrite('charcells.csv', {'ab', 'cd'});
% A file that exists is replaced whole.
fid = fopen('shorter.csv', 'w'); fprintf(fid, 'a long line that goes away'); fclose(fid);
xlswrite('shorter.csv', 5);
% Names: the extension decides, case included.
names = {'data.txt', 'data.XLSX', 'report', 'a.b.xlsx', 'm.xlsm', 't.xltx', 'tm.xltm'};
for k = 1:numel(names), [s, m] = xlswrite(names{k}, k); end
% Failures reported as status and message.
[s, m] = xlswrite('o.xlsx', zeros(0, 3))
[s, m] = xlswrite('o.xlsx', ones(2, 2, 2));
disp(m.message)
[s, m] = xlswrite('o.xlsx', sparse(1)); disp(m.message)
[s, m] = xlswrite('o.xlsx', struct('a', 1)); disp(m.message)
[s, m] = xlswrite(5, 1); disp(m.message)
[s, m] = xlswrite('', 1); disp(m.message)
[s, m] = xlswrite("", 1); disp(m.message)
[s, m] = xlswrite('.xlsx', 1); disp(m.message)
[s, m] = xlswrite('nodir/x.xlsx', 1); disp(m.message)
[s, m] = xlswrite('o.xlsx', 1, 0); disp(m.message)
[s, m] = xlswrite('o.xlsx', 1, 1.5); disp(m.message)
[s, m] = xlswrite('o.xlsx', 1, {1}); disp(m.message)
[s, m] = xlswrite('o.xlsx', 1, 'Sheet1', 5); disp(m.message)
[s, m] = xlswrite('o.xlsx', 1, 'A1:B'); disp(m.message)
[s, m] = xlswrite('o.xlsx', 1, 'Sheet1', 'A1:'); disp(m.message)
[s, m] = xlswrite('o.xlsx', ["a" "b"; "c" ""]); disp(m.message)
[s, m] = xlswrite('o.xlsx', {"a" "b"}); disp(m.message)
% Without outputs a failure is an error.
try, xlswrite('o.xlsx', zeros(0, 3)), catch err, disp(err), end
% Sheets and ranges accepted; they change nothing in the file.
accepted = {{3}, {'Results'}, {'A1:B5'}, {'A:D'}, {'2:7'}, {'b2:c3'}, {'Sheet2'}, {'B2:C3', 'A1'}, {1, 'B2'}};
ok = false(1, numel(accepted));
for k = 1:numel(accepted), ok(k) = xlswrite('range.xlsx', [k k], accepted{k}{:}); end
disp(ok)
% Unreadable ranges throw whatever outputs were requested.
bad = {{':B2'}, {'$A$1:B2'}, {'A0:B2'}, {1, ''}};
for k = 1:numel(bad), try, [s, m] = xlswrite('bad.xlsx', 1, bad{k}{:}), catch err, disp(err), end, end
% Counts.
try, xlswrite('o.xlsx'), catch err, disp(err), end
try, xlswrite('o.xlsx', 1, 1, 'A1', 5), catch err, disp(err), end
try, [a, b, c] = xlswrite('o.xlsx', 1), catch err, disp(err), end
