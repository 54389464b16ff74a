% A removal with 's' never starts on '.' or '..', however written: everything stays.
mkdir('t/inner/x');
cd('t/inner');
names = {'.', '..', './', '../', 'x/..', 'x/.'};
for k = 1:numel(names)
    [s, m] = rmdir(names{k}, 's');
    fprintf('%d %s\n', double(s), m);
end
try, rmdir('..', 's'), catch err, disp(err), end
disp(+[isfolder('x') isfolder('../inner')])
% Without 's' nothing changes: '.' of an empty folder is not removed.
cd('x');
[s, m] = rmdir('.')
cd('../../..');
% Other trees are removed as before.
rmdir('t', 's');
disp(+isfolder('t'))
