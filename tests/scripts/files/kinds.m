% Which texts name existing files and which existing folders.
names = {'.', '/', 'a.txt', 'missing', 'dir\\', 'dir/', 'a.txt/', 'dangling', 'dirlink', 'filelink', ''};
for k = 1:numel(names)
  fprintf('%-10s file %d folder %d\n', names{k}, +isfile(names{k}), +isfolder(names{k}));
end
r = isfile(["a.txt" "b"; "c" "dir"])
r = isfolder({'a.txt', 'dir'})
size(isfile(''))
bad = {{{'a.txt', 5}}, {['ab'; 'cd']}, {5}, {'a', 'b'}};
for k = 1:numel(bad)
  try
    isfile(bad{k}{:});
  catch err
    disp(err)
  end
end
try, [a, b] = isfolder('a'), catch err, disp(err), end
