% Changing and showing the search path.
here = pwd;
addpath('d1', 'd2');
disp(path_head(2))
% A folder that cannot be added is reported; the others still go in.
addpath('d3', '/missing');
disp(path_head(3))
% Folders already present move; '-end' keeps the written order at the tail.
old = addpath('d2', 'd1', '-END');
disp(+~strcmp(old, path))
p = strsplit(path, pathsep);
disp(strrep(strjoin(p(end-1:end), ' | '), here, '.'))
disp(path_head(1))
% Of two placement options the one written first wins.
addpath('d1', '-begin', '-end');
disp(path_head(1))
% Only trailing words are options.
addpath('-recursive', 'd2');
disp(path_head(1))
% path with a ':'-joined text keeps its written order at the head.
path(['d3' pathsep 'd2']);
disp(path_head(2))
% The path text: ':' between folders, none at the end.
p = path;
disp(+[p(end) ~= ':', isempty(strfind(p, '::'))])
disp(pathsep)
disp(strrep(which('f1'), pwd, '.'))
% rmpath reports a folder that is not there and returns the text from before.
old = rmpath('d3', '/n');
disp(+[length(old) > length(path), isempty(strfind(path, [here '/d3']))])
try, x = rehash, catch err, disp(err), end
try, rehash(1), catch err, disp(err), end
try, addpath(3), catch err, disp(err), end
try, addpath(['ab'; 'cd']), catch err, disp(err), end
try, addpath, catch err, disp(err), end
try, path(1), catch err, disp(err), end
try, path('a', 'b', 'c'), catch err, disp(err), end
try, savepath(5), catch err, disp(err), end
try, pathsep(1), catch err, disp(err), end
rehash
