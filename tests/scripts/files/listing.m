% Listing folders and patterns, as text and as struct arrays.
mkdir('empty');
cd('empty')
dir
x = dir
cd('..')
dir('')
dir empty
e = dir('empty');
disp(size(e))
try, dir('a**b'), catch err, disp(err), end
try, dir('x/a**b'), catch err, disp(err), end
try, dir(['ab'; 'cd']), catch err, disp(err), end
try, dir(5), catch err, disp(err), end
dir nothing*
% ** reaches every depth, the current folder included.
y = dir('**/x.txt');
for k = 1:numel(y)
  fprintf('%s | %s | %d %d\n', y(k).folder, y(k).name, y(k).bytes, +y(k).isdir);
end
dir **/x.txt
% '?' is an ordinary character.
dir w?.m
dir *.m
dir sub
dir sub/
z = dir('s*');
for k = 1:numel(z)
  fprintf('%s %s %d\n', z(k).name, z(k).folder, +z(k).isdir);
end
f = dir('x.txt');
disp(f.folder); disp(f.bytes); disp(class(f.datenum)); disp(length(f.date))
