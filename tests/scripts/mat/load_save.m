% save and load through the MAT-file library: round trips, options, patterns and the errors.
a1 = 1; a2 = [1 2; 3 4]; b = 'text'; c = {1, 'two', {3}}; s = struct('f', {1, 2});
save('t')
clear
S = load('t');
disp(sort(fieldnames(S))')
disp(S.a2), disp(S.b), disp(S.c{3}{1}), disp(S.s(2).f)
load t a*
disp(exist('a1')), disp(exist('b'))
save('only_a', 'a*');
disp(sort(fieldnames(load('only_a')))')
% Default file: zelvara.mat in the current folder.
v = 7; save; clear; load; disp(v)
% Options and names.
x = 3; save('plain', 'x', '-NOCOMPRESSION'); d = dir('plain.mat'); disp(d.bytes)
q = struct('u', 1, 'w', 'z'); save('fields', '-struct', 'q'); disp(sort(fieldnames(load('fields')))')
save('one', '-struct', 'q', 'w'); disp(fieldnames(load('one'))')
save('data.dat', 'x'); disp(load('data.dat', '-mat').x)
cases = {
  "load('t.txt')", "save('t', '-struct', 'x')", "save('t', 'nosuch')", "save('t', 'zz*')", ...
  "save('t', '-struct')", "save('t', '-bogus')", "load('t', '-bogus')", "load('/no/such/file.mat')", ...
  "save('t', '-struct', 'q', 'nofield')", "save('t', '-struct', 'q', 'n*')", "save('t', 'x', '-struct', 'q')", ...
  "load(3)", "load('absent')", "S = save('t')"
};
for k = 1:numel(cases)
  try, eval(cases{k}); disp('no error'), catch err, disp(err), end
end
load('t', 'zz')
load('t', 'zz*')
S = load('t', 'b', 'b', 'zz');
disp(fieldnames(S)')
