% typecast and swapbytes: byte reinterpretation, shapes, and refusals in their order.
disp(mat2str([double(typecast(int32([256 12]),'uint8')), double(typecast(int8([101 122 84 5]),'int32')), double(typecast(single(1),'UINT32'))]))
r = typecast(uint32(1), 'uint8')
c = typecast(uint8([1;0;0;0;2;0;0;0]), 'uint32')
disp(size(typecast(zeros(1,2,3,'int8'), 'int16')))
x = zeros(1,2,3,'int8');
disp(isequal(size(typecast(x, 'int8')), [1 2 3]))
disp(class(typecast(int32(-1), 'int')))
disp(typecast(int32(-1), 'uint'))
disp(typecast(typecast(-Inf, 'uint64'), 'double'))
n = typecast(single(NaN), 'uint32');
disp(isequal(typecast(typecast(n, 'single'), 'uint32'), n))
disp(typecast(typecast(-0, 'int64'), 'double') == 0 && 1 / typecast(typecast(-0, 'int64'), 'double') < 0)
e = typecast(zeros(1, 0, 'int8'), 'int64');
disp([class(e) ' ' num2str(size(e))])
e = typecast(zeros(0, 1, 'int8'), 'double');
disp([class(e) ' ' num2str(size(e))])
disp(typecast(int8([1 2 3 4]), 'Int16'))
cases = {
    'typecast(int8([1 2 3]),''int16'')'
    'typecast(ones(2),''uint8'')'
    'typecast(ones(2),''double'')'
    'typecast(zeros(0,0),''double'')'
    'typecast(int8(1), 8)'
    'typecast(int8(1), [''ab'';''cd''])'
    'typecast(int8(1), ["int8" "int16"])'
    'typecast(int8(1), '' int8'')'
    'typecast(int8(1), ''char'')'
    'typecast(int8(1), '''')'
    'typecast(true,''uint8'')'
    'typecast(1+2i, 5)'
    'typecast(''a'',''uint8'')'
    'typecast(sparse(1),''uint8'')'
    'typecast({1},''uint8'')'
    'typecast(1)'
    'typecast(1, ''int8'', 2)'
    '[a, b] = typecast(1, ''int8'')'
    'swapbytes(1+2i)'
    'swapbytes(''a'')'
    'swapbytes(true)'
    'swapbytes(sparse(1))'
    'swapbytes()'
    'swapbytes(1, 2)'
};
for k = 1:numel(cases)
    try
        eval(cases{k});
        disp(['no error: ' cases{k}])
    catch e
        disp([cases{k} ' -> ' e])
    end
end
s = swapbytes(uint16([1 2 3]))
disp(swapbytes(int8(-5)))
disp(swapbytes(typecast(uint8(1:8), 'double')) == typecast(uint8(8:-1:1), 'double'))
types = {'int8' 'int16' 'int32' 'int64' 'uint8' 'uint16' 'uint32' 'uint64' 'double' 'single'};
for k = 1:numel(types)
    x = cast(reshape(1:24, 2, 3, 4) * 3 - 7.25, types{k});
    y = swapbytes(swapbytes(x));
    b = typecast(reshape(x, 1, []), 'uint8');
    disp([types{k} ' ' num2str(isequal(typecast(reshape(y, 1, []), 'uint8'), b)) ' ' num2str(size(swapbytes(x)))])
end
% The parallel path (above 100 elements) and the serial one agree.
v = typecast(uint8(mod(0:807, 256)), 'uint64');
a = swapbytes(v(1:100)); b = swapbytes(v(1:101));
disp(isequal(a, b(1:100)))
disp(isequal(swapbytes(v(1:101)), typecast(fliplr(typecast(fliplr(v(1:101)), 'uint8')), 'uint64')))
disp(size(swapbytes(zeros(0, 3, 'uint32'))))
