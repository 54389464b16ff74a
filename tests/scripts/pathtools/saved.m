% Saving the search path, and going back to the default one.
addpath('d1');
s = savepath('mypathdef')
disp(+isfile('mypathdef'))
s = savepath('plain.txt/pathdef')
savepath('plain.txt/pathdef');
disp(ans)
restoredefaultpath
p = strsplit(path, pathsep);
disp(+[any(strcmp(p, [pwd '/d1'])), any(strcmp(p, [zelvararoot '/scripts']))])
try, restoredefaultpath(1), catch err, disp(err), end
try, savepath('a', 'b'), catch err, disp(err), end
