% What fwrite puts in the file, read back byte by byte.
f = fopen('w.bin', 'w');
n1 = fwrite(f, 258, 'uint16', 'ieee-be')
n2 = fwrite(f, 258, 'uint16')
n3 = fwrite(f, [1 2], 'uint8', 2)
n4 = fwrite(f, 'AB', 'char')
n5 = fwrite(f, true)
n6 = fwrite(f, [], 'double')
n7 = fwrite(f, -1, 'int32', 'b')
n8 = fwrite(f, 1.5, 'single', 1, 'ieee-le')
fclose(f);
f = fopen('w.bin');
bytes = fread(f)'
frewind(f);
[be, n] = fread(f, 1, 'uint16', 'ieee-be')
le = fread(f, 1, 'uint16=>uint16')
fseek(f, 13, 'bof');
i = fread(f, 1, 'int32', 'ieee-be.l64')
fseek(f, 1, 'cof');
s = fread(f, 1, '*single')
fclose(f);
% Sizes and shapes on the four bytes 1 2 3 4.
f = fopen('x.bin', 'w'); fwrite(f, [1 2 3 4]); fclose(f);
f = fopen('x.bin');
[A, n] = fread(f, [2 3])
frewind(f); A = fread(f, [3 Inf])
frewind(f); A = fread(f, [1 Inf])
frewind(f); A = fread(f, 0)
frewind(f); A = fread(f, 2); at_end = feof(f), pos = ftell(f)
frewind(f); A = fread(f, 4); at_end = feof(f)
frewind(f); c = fread(f, 'uint8=>char'); class(c), size(c)
frewind(f); w = fread(f, 'int16', 'b')'
frewind(f); w = fread(f, Inf, '*int32')
frewind(f); [A, n] = fread(f, [1 2], '1*uint8', 1)
pos = ftell(f)
% A count far beyond the file reads what is there; a shape beyond memory is refused.
frewind(f); [A, n] = fread(f, 1e12)
frewind(f); [A, n] = fread(f, [1 1e15])
frewind(f);
try, fread(f, [1e9 1e9]), catch err, disp(err), end
% A repeat count of 0 would never end the block loop.
try, fread(f, 3, '0*uint8', 1), catch err, disp(err), end
try, fread(f, '0*uint8'), catch err, disp(err), end
try, fread(f, [Inf 2]), catch err, disp(err), end
try, fread(f, -1), catch err, disp(err), end
try, fread(f, true), catch err, disp(err), end
try, fread(f, '3'), catch err, disp(err), end
try, fread(f, 'UINT8'), catch err, disp(err), end
try, fread(f, '*uint8=>double'), catch err, disp(err), end
try, fread(f, 3, 'int16', 2, 'x'), catch err, disp(err), end
try, fread(f, 3, 'int16', -1, 'x'), catch err, disp(err), end
try, fread(f, 3, 'int16', 2, 5), catch err, disp(err), end
try, fread(f, 3, 'int16', 'little'), catch err, disp(err), end
try, fread(1), catch err, disp(err), end
try, fread(2), catch err, disp(err), end
try, fwrite(0, 1), catch err, disp(err), end
try, fwrite(f, {1}), catch err, disp(err), end
try, fwrite(f, 1, 'uint8=>double'), catch err, disp(err), end
try, fwrite(f, 1, '*uint8'), catch err, disp(err), end
try, fwrite(f, 1, 'uint8', -2), catch err, disp(err), end
fclose(f);
% Bytes beyond 127 survive the trip through text and back.
f = fopen('r.bin', 'w'); fwrite(f, uint8([65 200 228 184 173])); fclose(f);
f = fopen('r.bin'); c = fread(f, 'uint8=>char')'; fclose(f);
f = fopen('r.bin'); l = fgetl(f); fclose(f);
same = isequal(c, l)
f = fopen('r.bin', 'w'); fwrite(f, l); fclose(f);
f = fopen('r.bin'); back = fread(f)'
fclose(f);
f = fopen('r.bin', 'w'); fwrite(f, l, 'uint16'); fclose(f);
f = fopen('r.bin'); wide = fread(f, Inf, 'uint16')'
fclose(f);
% A skip beyond the largest file position ends the read; the elements after it are not read as
% if no skip had been asked.
f = fopen('x.bin', 'w'); fwrite(f, 1:7); fclose(f);
f = fopen('x.bin');
[A, n] = fread(f, 3, 'uint8', 2^62)
frewind(f); [A, n] = fread(f, [2 2], 'uint8', 9e18)
frewind(f); [A, n] = fread(f, Inf, '2*uint8', 2^62)
frewind(f); [A, n] = fread(f, Inf, 'uint8', 100)
fclose(f);
