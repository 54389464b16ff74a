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
% A word longer than the first window, then a number.
f = fopen('word.txt', 'w'); fwrite(f, [repmat('a', 1, 10000) ' 5 ' repmat('b', 1, 5000)]); fclose(f);
f = fopen('word.txt'); A = fscanf(f, '%s %d');
fprintf('%d %d %d %d\n', numel(A), A(1), A(10001), A(end));
frewind(f); w = fscanf(f, '%s', 1); fprintf('%d %d\n', numel(w), ftell(f));
fclose(f);
% Reading to the end sets the end-of-file indicator; a call at the end sets it too.
f = fopen('n.txt'); A = fscanf(f, '%d'); at_end = feof(f)
fseek(f, 0, 'eof'); before = feof(f), A = fscanf(f, '%d'), after = feof(f)
frewind(f); A = fscanf(f, '%d', 2); at_end = feof(f)
fclose(f);
A = fscanf(99, '%d')
try, fscanf(1, '%d'), catch err, disp(err), end
try, fscanf(-1, '%d'), catch err, disp(err), end
try, fscanf(2^32 + 3, '%d'), catch err, disp(err), end
% Reads that run past the first few kilobytes read on; values cut there are read whole.
f = fopen('long.txt', 'w'); fwrite(f, repmat('1234567 ', 1, 3000)); fclose(f);
f = fopen('long.txt');
[A, n] = fscanf(f, '%d');
fprintf('%d %d %d\n', n, sum(A), ftell(f));
frewind(f);
A = fscanf(f, '%d', 1000);
fprintf('%d %d\n', numel(A), ftell(f));
B = fscanf(f, '%s', 1)
count = 1;
while true
  [x, c] = fscanf(f, '%d', 1);
  if c == 0, break; end
  count = count + 1;
end
fprintf('%d %d %d\n', count, feof(f), ftell(f));
fclose(f);
% A file that reports no size, as the kernel's tables do, is read to its end all the same.
f = fopen('/proc/self/statm');
[A, n] = fscanf(f, '%d');
fprintf('%d %d %d\n', n, double(all(A >= 0 & A == round(A))), feof(f));
fclose(f);
