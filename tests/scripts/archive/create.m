% Entry names and their order: a named folder's contents first, then shorter names first.
mkdir('d/f');
names = zip('m', {'a.txt', 'd'})
names = tar('t1', {'a_long_name.txt', 'b.txt'})
names = tar('t2', 'd')
% The same file named twice, or also inside a named folder, is written once.
names = zip('m2', {'d/e.txt', 'd', 'd/e.txt'})
% Archive names: the default extension unless a known one ends the name.
cases = {'b', 'b.tar.gz', 'b.tgz', 'b.gz', 'b.tar.tgz'};
for k = 1:numel(cases)
    tar(cases{k}, 'x.txt');
end
cases = {'z', 'z.tar'};
for k = 1:numel(cases)
    zip(cases{k}, 'x.txt');
end
written = {'b.tar', 'b.tar.gz', 'b.tgz.tar', 'b.gz.tar', 'b.tar.tgz', 'z.zip', 'z.tar.zip'};
for k = 1:numel(written)
    fprintf('%s %d\n', written{k}, double(isfile(written{k})));
end
% Round trip into a fresh folder, the contents byte for byte.
got = unzip('m.zip', 'out')
disp(double(strcmp(fileread('out/a.txt'), fileread('a.txt'))))
disp(double(strcmp(fileread('out/d/e.txt'), fileread('d/e.txt'))))
disp(double(isfolder('out/d/f')))
got = untar('b.tar.gz', 'out2')
% A root folder: names relative to it, inputs outside it refused.
names = zip('r.zip', 'e.txt', 'd')
try, zip('r2.zip', '../a.txt', 'd'), catch err, disp(err), end
disp(double(isfile('r2.zip')))
