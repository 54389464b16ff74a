% open of MAT files and its refusals; variables the writer cannot store are reported and skipped.
mkdir('folder.mat');
cases = {"open('folder.mat')", "open('plot.fig')", "open('missing.mat')", "open(3)", "open('nosuch')"};
for k = 1:numel(cases)
  try, eval(cases{k}); disp('no error'), catch err, disp(err), end
end
x = 1; f = @sin; t = table([1; 2]);
save('skip', 'x', 'f')
save('skip2', 't')
s = open('skip.mat');
disp(fieldnames(s)')
c = {1, @cos, "s"}; save('inner', 'c'); r = load('inner'); disp(r.c)
% Dimensions the format's 32-bit fields cannot hold: that variable alone is left out.
w = sparse(3e9, 2); y = 2;
save('wide', 'w', 'y')
disp(fieldnames(load('wide'))')
