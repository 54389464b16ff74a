% fscanf reads from the file's position and leaves it after what it consumed.
f = fopen('n.txt', 'w'); fprintf(f, '1 2 3\n4 5'); fclose(f);
f = fopen('n.txt');
[A, n] = fscanf(f, '%d')
at = ftell(f)
frewind(f); [A, n] = fscanf(f, '%d', [2 Inf])
frewind(f); A = fscanf(f, '%d', 2)
at = ftell(f)
B = fscanf(f, '%d')
[A, n] = fscanf(f, '%d')
A = fscanf(f, '')
frewind(f); A = fscanf(f, '%d', 0)
fclose(f);
f = fopen('c.txt', 'w'); fprintf(f, '1,2,x'); fclose(f);
f = fopen('c.txt'); A = fscanf(f, '%d,'), at = ftell(f), rest = fgetl(f)
fclose(f);
% Trailing whitespace adds no empty word; %c keeps every byte.
f = fopen('s.txt', 'w'); fprintf(f, 'abc \n'); fclose(f);
f = fopen('s.txt'); [A, n] = fscanf(f, '%s'), fclose(f);
f = fopen('s.txt', 'w'); fprintf(f, 'ab\ncd'); fclose(f);
f = fopen('s.txt'); A = fscanf(f, '%c'); double(A), fclose(f);
% A file opened for writing only: the scan ends instead of waiting for data.
f = fopen('w.txt', 'w'); fprintf(f, '1 2 3'); frewind(f);
[A, n] = fscanf(f, '%d')
fclose(f);
A = fscanf(99, '%d')
try, fscanf(1, '%d'), catch err, disp(err), end
try, fscanf(-1, '%d'), catch err, disp(err), end
try, fscanf(2^32 + 3, '%d'), catch err, disp(err), end
