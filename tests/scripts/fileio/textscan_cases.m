% textscan: one column per stored field, columns of their own length.
C = textscan('1 2 3', '%d %d'); class(C{1}), C{1}, C{2}
[C, p] = textscan('1 2 3', '%d', 2); C{1}, p
[C, p] = textscan('1 2 3', '%d'); p
[C, p] = textscan('1 2 3', '%d', 0); size(C{1}), class(C{1}), p
C = textscan('1 2 3 4 5', '%d', 2.5); C{1}'
[C, p] = textscan('1 x 2', '%d'); C{1}, p
C = textscan('1,2,3', '%d,'); C{1}'
[C, p] = textscan('1 ab', '%d abc'); C{1}, p
C = textscan('a b c', '%s'); C{1}
C = textscan('abcdef', '%2c'); C{1}
C = textscan('abcde', '%2c'); C{1}
C = textscan('1 2 3 4', '%*d %d'); C{1}'
C = textscan(['1 2'; '3 4'], '%d'); C{1}'
C = textscan("", '%d %s'); size(C{1}), size(C{2})
C = textscan('1 2 3', '')
C = textscan('1 2 3   ', '%f'); C{1}'
% Integer fields: widths, bases and saturation.
C = textscan('127 128 -129 300.4 2.5 -2.5 12', '%d8'); C{1}'
C = textscan('-5 255 256', '%u8'); C{1}'
C = textscan('9223372036854775807.5 1e19', '%d64'); C{1}'
C = textscan('18446744073709551615.5 2e19 -5', '%u64'); C{1}'
C = textscan('FF 7F 0x7F 00FF', '%xs8'); C{1}'
C = textscan('FF', '%xu8'); C{1}
C = textscan('0b1010', '%bu8'); C{1}
C = textscan('0x-5', '%x %d'); C{1}, C{2}
C = textscan('12345', '%2d %d'); C{1}, C{2}
C = textscan('FF', '%xs8'); class(C{1}), C{1}
C = textscan('12abc', '%d8 %s'); C{1}, C{2}
% Floating fields: complex values, precision, single.
C = textscan('3+4i', '%f'); C{1}
C = textscan('2i', '%f'); C{1}
C = textscan('1 2+3i 4', '%f'); C{1}
C = textscan('1-2 3i', '%f'); C{1}
C = textscan('3.14159', '%.2f %d'); C{1}, C{2}
C = textscan('3.14159', '%5.2f %d'); C{1}, C{2}
C = textscan('1.5 2.5', '%f32'); class(C{1}), C{1}'
C = textscan('1+2i', '%f32'); class(C{1})
C = textscan('1.5', '%-5f'); size(C{1})
% Fields that take nothing end the scan instead of cycling forever.
[C, p] = textscan('1 2 3', '%0c%0s'); size(C{1}), size(C{2}), p
% Errors.
try, textscan('100', '%xs8'), catch err, disp(err), end
try, textscan('111111111', '%bu8'), catch err, disp(err), end
try, textscan('1', '%xs'), catch err, disp(err), end
try, textscan('1', '%i'), catch err, disp(err), end
try, textscan('1', '%d%'), catch err, disp(err), end
try, textscan('', '%d'), catch err, disp(err), end
try, textscan({1}, '%d'), catch err, disp(err), end
try, textscan(99, '%d'), catch err, disp(err), end
try, textscan('1', 5), catch err, disp(err), end
try, textscan('1', '%d', 'a'), catch err, disp(err), end
try, textscan('1', '%d', [1 2]), catch err, disp(err), end
try, textscan('-', '%d'), catch err, disp(err), end
% A file: each call continues where the previous one stopped.
f = fopen('t.txt', 'w'); fprintf(f, '1 2 3 x 4 5\n'); fclose(f);
f = fopen('t.txt');
[C, p] = textscan(f, '%d'); C{1}', p, ftell(f)
fseek(f, 2, 'cof');
[C, p] = textscan(f, '%d'); C{1}', p
fclose(f);
f = fopen('t.txt');
[C, p] = textscan(f, '%d', 1); C{1}, p
[C, p] = textscan(f, '%d', 1); C{1}, p
fclose(f);
% A loop until feof ends: the call that reaches the end of the file sets the indicator.
f = fopen('v.txt', 'w'); fprintf(f, '1 2 3\n'); fclose(f);
f = fopen('v.txt');
calls = 0;
while ~feof(f) && calls < 10
  C = textscan(f, '%d', 1);
  calls = calls + 1;
end
fprintf('%d %d %d\n', calls, ftell(f), feof(f));
fclose(f);
