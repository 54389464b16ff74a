% Worksheets only, in workbook order: the chart sheet is left out, the hidden sheet kept.
s = sheetnames('charts.xlsx')
class(s)
t = sheetnames('three.xls');
disp(size(t)), disp(t')
% Extensions are compared as written; a workbook of the other kind is not read.
try, sheetnames('b.XLSX'), catch err, disp(err), end
try, sheetnames('noext'), catch err, disp(err), end
try, sheetnames('no.xlsx'), catch err, disp(err), end
try, sheetnames('posing.xls'), catch err, disp(err), end
% Names and counts.
try, sheetnames(''), catch err, disp(err), end
try, sheetnames(""), catch err, disp(err), end
try, sheetnames('dir/'), catch err, disp(err), end
try, sheetnames(["a.xls" "b.xls"]), catch err, disp(err), end
try, sheetnames(3), catch err, disp(err), end
try, [a, b] = sheetnames('charts.xlsx'), catch err, disp(err), end
try, sheetnames(), catch err, disp(err), end
try, sheetnames('a.xls', 1), catch err, disp(err), end
