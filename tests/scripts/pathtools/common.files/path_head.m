function s = path_head(n)
% The first n folders of the search path, the current folder shown as '.'.
p = strsplit(path, pathsep);
s = strrep(strjoin(p(1:n), ' | '), pwd, '.');
end
