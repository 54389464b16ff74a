% Groups on the way, dimension order, whole writes read back
f = 't.h5';
h5create(f, '/g1/g2/d', [10 20]);
x = reshape(1:200, 10, 20);
h5write(f, '/g1/g2/d', x);
isequal(h5read(f, '/g1/g2/d'), x)
% Unlimited first dimension grows through start/count writes
h5create(f, '/u', [Inf 3], 'ChunkSize', [2 3]);
try, h5write(f, '/u', ones(4, 3)), catch err, disp(err), end
h5write(f, '/u', reshape(1:12, 4, 3), [1 1], [4 3]);
h5write(f, '/u', [13 14 15; 16 17 18], [5 1], [2 3]);
h5read(f, '/u')
h5create(f, '/fixed', [2 3]);
h5write(f, '/fixed', ones(2, 3));
try, h5write(f, '/fixed', ones(2, 3), [2 1], [2 3]), catch err, disp(err), end
h5read(f, '/fixed')
% Strided selections on a vector
h5create(f, '/v', 10);
h5write(f, '/v', (1:10)');
h5read(f, '/v', 2, 3, 3)'
h5read(f, '/v', 4, Inf)'
h5create(f, '/m', [10 10]);
h5write(f, '/m', [1 2; 3 4], [1 1], [2 2], [3 3]);
m = h5read(f, '/m'); m([1 4], [1 4])
% Argument and file errors, none of which may change the file
cases = {
    @() h5create(f, '/m', [10 20], 'ChunkSize', [10 30])
    @() h5create(f, '/d', [10 20], 'ChunkSize', [5 5 5])
    @() h5create(f, '/m', 5)
    @() h5create(f, '/i', 5, 'FillValue', 0, 'Datatype', 'int32')
    @() h5create(f, 'noslash', 5)
    @() h5create(f, '/s', 0)
    @() h5create(f, '/s', [2; 3])
    @() h5create(f, '/s', int32(5))
    @() h5create(f, '/s', 5, 'Deflate', 0)
    @() h5create('nofolder/x.h5', '/s', 5)
    @() h5create('text.txt', '/s', 5)
    @() h5read(f, '/v', 9, 3)
    @() h5read(f, '/v', 11, 1)
    @() h5read(f, '/none')
    @() h5read(f, '/v', 2)
    @() h5read(f, '/v', int32(2), 3)
    @() h5read(f, '/v', 0, 3)
    @() h5read(f, '/v', [1 1], [2 2])
    @() h5write(f, '/v', 1, 1)
    @() h5write(f, '/m', ones(20, 10))
    @() h5write(f, '/v', 'abc')
    @() h5write(f, '/v', [])
    @() h5write(f, 'v', 1)
    @() h5write('missing.h5', '/v', 1)
};
fid = fopen('text.txt', 'w'); fprintf(fid, 'not hdf5\n'); fclose(fid);
for k = 1:numel(cases)
    try, cases{k}(), disp('no error'), catch err, disp(err), end
end
try, x = h5write(f, '/v', 1), catch err, disp(err), end
% A failing create removes the file it made, and only that
try, h5create('new.h5', '/s', [Inf 5]), catch err, disp(err), end
try, h5create('new.h5', '/s', [4 3], 'ChunkSize', [0.5 3]), catch err, disp(err), end
isfile('new.h5')
try, h5create(f, '/s', [4 3], 'ChunkSize', [0.5 3]), catch err, disp(err), end
isfile(f)
% Leading slashes collapse; strings and integer data
h5create(f, '//c', 3, 'Datatype', 'int32', 'FillValue', int32(7));
h5read(f, '/c')'
h5create(f, '/str', [1 2], 'Datatype', 'string');
h5write(f, '/str', {'a', 'bc'});
h5read(f, '/str')
