% Splitting file names: folder, name and extension from the text alone.
names = {'/home/u/f.txt', 'f.tar.gz', '.bashrc', 'dir/', '/f.txt', 'a.b/c', 'file.', 'D:\data\x.txt', ''};
for k = 1:numel(names)
  [d, n, e] = fileparts(names{k});
  fprintf('[%s] -> [%s] [%s] [%s]\n', names{k}, d, n, e);
end
[d, n, e] = fileparts(["/a/b.c"; "d.e"]);
disp(size(d)); disp(class(n)); disp(e)
[d, n] = fileparts({'x/y.z'});
disp(class(d)); disp(n)
[d, n, e] = fileparts({'p/q.r', 's.t'});
disp(class(e)); disp(e)
[d, n, e] = fileparts('');
disp(size(d))
d = fileparts({});
disp(class(d)); disp(size(d))
bad = {['ab'; 'cd'], {'a', 5}, 7};
for k = 1:numel(bad)
  try
    fileparts(bad{k});
  catch err
    disp(err)
  end
end
