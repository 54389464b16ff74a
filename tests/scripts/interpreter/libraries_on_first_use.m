% Libraries that only a few builtins use are loaded when one of them first runs, and work then.
loaded = @(lib) double(contains(fileread('/proc/self/maps'), lib));
libs = {'libcurl', 'libgstreamer', 'libarchive', 'libhdf5', 'libzip', 'libzv_workbook', 'libzv_fs_hdf5', ...
        'libMatStore', 'libzvx', 'libdeflate', 'libuv', 'libz.so', 'libzv_builtin_sf', 'libzv_sf_functions', 'libgsl', ...
        'libzv_builtin_dtt', 'libzv_builtin_gt', 'libzv_builtin_math', 'libzv_linalg'};
for k = 1:numel(libs)
    fprintf('%s at start: %d\n', libs{k}, loaded(libs{k}));
end
% A loop over scalars opens the library of the builtin it calls before its first pass.
s = 0;
for k = 1:4, s = s + abs(-k) + mod(k, 3); end
fprintf('%d\n', s);
fprintf('libzv_builtin_math after abs: %d\n', loaded('libzv_builtin_math'));
d = 'first_use';
mkdir(d);
h = fullfile(d, 'v.h5');
h5create(h, '/d', [2 2]);
h5write(h, '/d', [1 2; 3 4]);
disp(h5read(h, '/d'));
fprintf('libhdf5 after h5read: %d\n', loaded('libhdf5'));
t = fullfile(d, 'a.txt');
fid = fopen(t, 'w');
fprintf(fid, 'packed');
fclose(fid);
zip(fullfile(d, 'a.zip'), t);
files = unzip(fullfile(d, 'a.zip'), fullfile(d, 'out'));
fprintf('%s\n', fileread(files{1}));
fprintf('libarchive after unzip: %d\n', loaded('libarchive'));
x = fullfile(d, 'w.xlsx');
writematrix([1 2; 3 4], x);
disp(readmatrix(x));
fprintf('libzv_workbook after readmatrix: %d\n', loaded('libzv_workbook'));
m = fullfile(d, 'v.mat');
v = [1 2; 3 4];
save(m, 'v');
clear v
load(m);
disp(v);
fprintf('libMatStore after load: %d\n', loaded('libMatStore'));
gzip(t);
files = gunzip([t '.gz'], fullfile(d, 'unpacked'));
fprintf('%s\n', fileread(files{1}));
fprintf('libz.so after gunzip: %d\n', loaded('libz.so'));
fprintf('%.10f\n', airy(0, 1));
fprintf('libzv_builtin_sf, libzv_sf_functions after airy: %d %d\n', loaded('libzv_builtin_sf'), loaded('libzv_sf_functions'));
% Builtins of a library not opened yet are known by name before their first call.
fprintf('exist datetime: %d, graph: %d\n', exist('datetime'), exist('graph'));
w = which('numnodes');
fprintf('%s\n', w{1});
fprintf('libzv_builtin_dtt, libzv_builtin_gt before: %d %d\n', loaded('libzv_builtin_dtt'), loaded('libzv_builtin_gt'));
t = datetime(2024, 3, 5);
fprintf('%d\n', day(t));
fprintf('libzv_builtin_dtt after datetime: %d\n', loaded('libzv_builtin_dtt'));
g = graph([1 2], [2 3]);
fprintf('%d\n', numnodes(g));
fprintf('libzv_builtin_gt after graph: %d\n', loaded('libzv_builtin_gt'));
rmdir(d, 's');
