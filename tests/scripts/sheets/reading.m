% The corner sheet: on .xlsx the block starts at the first used cell, on .xls at A1; num and txt
% are trimmed in both.
[num, txt, raw] = xlsread('a.xlsx', 'Corner')
[num, txt, raw] = xlsread('a.xls', 'corner')
% Dates of a legacy workbook as serial day numbers.
d = xlsread('a.xls', 'Dates');
for v = [d(1, :), d(2, 1:2)], fprintf('%.6f\n', v); end
% Sheets by name (any case) and by position; ranges in every form.
num = xlsread('a.xlsx')
num = xlsread('a.xlsx', '')
num = xlsread('a.xlsx', 'SHEET2')
[num, txt] = xlsread('a.xlsx', 2)
num = xlsread('a.xlsx', 1, 'B2:A1')
num = xlsread('a.xlsx', 'Grid', 'b4:c5')
num = xlsread('a.xlsx', 1, 'B:B')
num = xlsread('a.xlsx', 1, '4:5')
num = xlsread('a.xlsx', 1, ':')
num = xlsread('a.xlsx', 1, '')
num = xlsread('a.xlsx', 'A1:B2', 'Sheet2')
num = xlsread('a.xlsx', 1, 'A1:A2', 'basic')
num = xlsread('a.xlsx', 1, 'A1:A2', 'Basic')
num = xlsread('a.xls', 1, 'A1:B2');
disp(size(num))
% A .xls name on a zipped workbook is read as one.
num = xlsread('posing.xls', 'Grid', 'C5:C5')
% A name without extension is looked up in the current folder.
num = xlsread('solo', 'Sheet2')
% Texts only: no number, the texts' own block, the whole block in raw; a blank sheet gives nothing.
[num, txt, raw] = xlsread('a.xlsx', 'Texts')
[num, txt, raw] = xlsread('a.xlsx', 'Blank')
% Failures.
try, xlsread('a.xlsx', 0), catch err, disp(err), end
try, xlsread('a.xlsx', -1), catch err, disp(err), end
try, xlsread('a.xlsx', 1.5), catch err, disp(err), end
try, xlsread('a.xlsx', 'Nope'), catch err, disp(err), end
try, xlsread('a.xlsx', 9), catch err, disp(err), end
try, xlsread('a.xls', 9), catch err, disp(err), end
try, xlsread('a.xlsx', 1, 'A1'), catch err, disp(err), end
try, xlsread('a.xlsx', 1, ""), catch err, disp(err), end
try, xlsread('a.xlsx', 1, 'A1:5'), catch err, disp(err), end
try, xlsread('a.xlsx', 1, '$A$1:B2'), catch err, disp(err), end
try, xlsread('a.xlsx', 1, 7), catch err, disp(err), end
try, xlsread('a.xlsm'), catch err, disp(err), end
try, xlsread('A.XLSX'), catch err, disp(err), end
try, xlsread('nothing'), catch err, disp(err), end
try, xlsread('missing.xlsx'), catch err, disp(err), end
try, xlsread(42), catch err, disp(err), end
try, [a, b, c, e] = xlsread('a.xlsx'), catch err, disp(err), end
try, xlsread('a.xlsx', 1, 'A1:B2', 'basic', 5), catch err, disp(err), end
