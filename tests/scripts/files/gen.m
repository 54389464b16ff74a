% Path texts of a folder and its sub-folders; class, namespace, private and resource folders
% are left out with their contents, and the link back to the top ends the walk.
mkdir('t/.git');  % a folder of this name cannot be kept with the fixture files
disp(genpath('t'))
disp(genpath([pwd '/t/b']))
disp(size(genpath('')))
disp(size(genpath('no/such/folder')))
mkdir('home/proj/a');
disp(genpath('~/proj'))
try, genpath(5), catch err, disp(err), end
try, genpath('a', 'b'), catch err, disp(err), end
try, genpath('plain.txt'), catch err, disp(~isempty(err)), end
% The default folder is the scripts folder of the installation.
disp(strcmp(genpath, genpath([zelvararoot '/scripts'])))
% The installation root holds the program's folder.
r = zelvararoot;
disp(+[isfolder([r '/bin']) isfile([r '/bin/zelvara'])])
try, zelvararoot(1), catch err, disp(err), end
try, [a, b] = vezadoroot, catch err, disp(err), end
disp(strcmp(vezadoroot, r))
