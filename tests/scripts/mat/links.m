% save through a symbolic link writes the file the link names; the links stay.
% A link into a folder that does not exist: nothing is written.
x = 1;
try, save('nowhere.mat', 'x'); disp('no error'), catch err, disp(err), end
mkdir('sub');
save('sub/real.mat', 'x');
x = 2; save('full.mat', 'x');
r = load('sub/real.mat'); disp(r.x)
x = 3; save('chain.mat', 'x', '-nocompression');
r = load('sub/real.mat'); disp(r.x)
r = load('full.mat'); disp(r.x)
% A link to a file not made yet: the file is made where the link points.
save('dangling.mat', 'x');
r = load('sub/new.mat'); disp(r.x)
d = dir('sub'); disp(sort({d(~[d.isdir]).name}))
d = dir('*.mat'); disp(sort({d.name}))
