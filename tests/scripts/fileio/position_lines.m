% Positions: beyond the end is refused and the position kept; errors reach ferror.
f = fopen('p.bin', 'w'); fwrite(f, 1:10); fclose(f);
f = fopen('p.bin');
fseek(f, 4, 'bof');
s = fseek(f, 1, 'eof')
pos = ftell(f)
s = fseek(f, 0, 'eof'), pos = ftell(f)
s = fseek(f, -1, 'bof'), pos = ftell(f)
[msg, num] = ferror(f);
disp(num > 0)
[msg, num] = ferror(f, 'clear');
disp(num > 0)
[msg, num] = ferror(f)
s = fseek(f, 3, -1), pos = ftell(f)
s = fseek(f, 2, 0), pos = ftell(f)
s = fseek(f, -2, 1), pos = ftell(f)
fseek(f, 0, 'bof')
frewind(f)
try, fseek(f, 2, 'BOF'), catch err, disp(err), end
try, fseek(f, 2, 3), catch err, disp(err), end
try, fseek(f, 2, 0.5), catch err, disp(err), end
try, fseek(f, 2.5, 'bof'), catch err, disp(err), end
try, fseek(99, 0, 'bof'), catch err, disp(err), end
try, s = frewind(f), catch err, disp(err), end
try, frewind(99), catch err, disp(err), end
try, ftell(99), catch err, disp(err), end
try, feof(99), catch err, disp(err), end
try, feof('a'), catch err, disp(err), end
try, ferror(f, 'reset'), catch err, disp(err), end
try, ferror(99), catch err, disp(err), end
fclose(f);
% Lines: fgets keeps the terminator, fgetl drops CR and LF; -1 at the end.
f = fopen('l.txt', 'w');
fwrite(f, ['abc' 13 10 'abcdef' 10 10 'ab' 13 13 10 'x' 0 'y' 10 'z']);
fwrite(f, [10 255 10], 'uint8');
fclose(f);
f = fopen('l.txt');
a = fgets(f); double(a)
f3 = fgets(f, 3)
rest = fgets(f); double(rest)
empty = fgetl(f)
crcr = fgetl(f)
nul = fgetl(f)
z = fgetl(f)
hi = fgets(f); double(hi)
at_end = feof(f)
done = fgetl(f)
done = fgets(f, 10)
none = fgets(f, 0)
fclose(f);
f = fopen('l.txt');
none = fgets(f, -5)
l = fgetl(f, 2)
l = fgetl(f, 2)
try, fgets(f, 2.5), catch err, disp(err), end
try, fgetl(99), catch err, disp(err), end
try, fgets(f, 1, 2), catch err, disp(err), end
fclose(f);
% fgetl drops CR LF; after the last line the next call gives -1 at once.
f = fopen('crlf.txt', 'w'); fwrite(f, ['abc' 13 10]); fclose(f);
f = fopen('crlf.txt');
l = fgetl(f)
at_end = feof(f)
l = fgetl(f)
fclose(f);
% A last line without a line feed, then the end.
f = fopen('n.txt', 'w'); fprintf(f, 'one\ntwo'); fclose(f);
f = fopen('n.txt');
l1 = fgetl(f)
l2 = fgetl(f)
l3 = fgetl(f)
fclose(f);
