% Sizes taken from a workbook: one far cell reads as itself, the whole grid is refused.
num = xlsread('far.xlsx')
try, xlsread('far.xlsx', 1, ':'), catch err, disp(err), end
try, [num, txt, raw] = xlsread('far.xlsx', 1, 'A1:XFD1048576'), catch err, disp(err), end
% A range past the grid cannot be addressed.
try, xlsread('far.xlsx', 1, 'A1:A2000000'), catch err, disp(err), end
% Damaged sheets fail to open; the sheet list of an oversized workbook is still read.
s = sheetnames('huge.xlsx')
files = {'huge.xlsx', 'badref.xlsx', 'notzip.xlsx', 'dim.xls'};
for k = 1:numel(files), try, xlsread(files{k}), catch err, disp(err), end, end
% No entity is expanded.
try, [num, txt] = xlsread('entity.xlsx'), catch err, disp(err), end
