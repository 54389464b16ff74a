% Cells and structs nested deeper than the files hold: save refuses them with one error, load
% refuses such a file with one line.
c = 1; for i = 1:1e5, c = {c}; end
try, save('deep.mat', 'c'); disp('no error'), catch err, disp(err), end
s = 1; for i = 1:5e4, s = struct('a', s); end
try, save('deep.mat', 's', '-nocompression'); disp('no error'), catch err, disp(err), end
disp(exist('deep.mat', 'file'))
% 200 levels are written and read back.
c = 1; for i = 1:200, c = {c}; end
save('ok.mat', 'c'); r = load('ok.mat'); disp(isequal(r.c, c))
clear s r
% A file of 20000 nested cells: each level a 1x1 cell, the outer one named c, a 0x0 double last.
n = 20000;
heads = repmat(uint32([14 0 6 8 1 0 5 8 1 1 1 0])', 1, n);
heads(11:12, 1) = [1 + 65536; double('c')];
leaf = uint32([14 48 6 8 6 0 5 8 0 0 1 0 9 0]);
heads(2, :) = 40 + 48 * (n - 1:-1:0) + numel(leaf) * 4;
f = fopen('ok.mat'); header = fread(f, 128, 'uint8=>uint8')'; fclose(f);
f = fopen('deep.mat', 'w'); fwrite(f, [header, typecast([heads(:)', leaf], 'uint8')], 'uint8'); fclose(f);
try, load('deep.mat'); disp('no error'), catch err, disp(err), end
