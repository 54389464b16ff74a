% sscanf: values, count, message and next index.
[A, n, msg, next] = sscanf('12345', '%2d', [2 2])
[A, n, msg, next] = sscanf('3.5 abc', '%f')
[A, n, msg, next] = sscanf('1 2 3 ', '%d')
[A, n, msg, next] = sscanf('1 2 3', '%d', 2)
[A, n, msg, next] = sscanf('ab', '%d')
[A, n, msg, next] = sscanf('', '%d')
[A, n, msg, next] = sscanf('abc', '')
[A, n, msg, next] = sscanf('1 2 3', '%d', [0 3])
[A, n, msg, next] = sscanf('5', '%5.2f')
[A, n, msg, next] = sscanf('1 2', '%d%5.2f')
% Saturation at the limits of each conversion.
fprintf('%d\n', sscanf('99999999999', '%d'), sscanf('-99999999999', '%d'));
wide = sscanf('99999999999999999999', '%ld')
fprintf('%d\n', sscanf('-5', '%u'), sscanf('-0', '%u'), sscanf('4294967296', '%u'));
lu = sscanf('-5', '%lu')
fprintf('%d\n', sscanf('ffffffffff', '%x'), sscanf('0xff', '%x'), sscanf('777', '%o'));
auto = sscanf('0x1A 077 12 -0x10', '%i')'
f = sscanf('1e3 -inf nan 0x1p4 .5 1e', '%f')'
% Literals and %%.
A = sscanf('50%,7', '%d%%,%d')'
A = sscanf('1, 2', '%d, %d')'
[A, n, msg, next] = sscanf('1,2', '%d, %d')
A = sscanf('5 km', '%d kmh')
A = sscanf('%d 4', '%%d %d')
% Text conversions and the result classes.
[A, n] = sscanf('abc def', '%s')
A = sscanf('abc def', '%s', [3 Inf])
A = sscanf('ab', '%s', [3 1]); double(A)'
[A, n] = sscanf('abc ', '%s')
[A, n] = sscanf('a b', '%c')
A = sscanf('ab5', '%c%c%d')'
A = sscanf('ab 12', '%s%d')'
A = sscanf('ab cd ef', '%s', 2)
A = sscanf(['12'; '34'], '%1d')'
A = sscanf('-1 2', '%ld')
A = sscanf('7', '%lu')
A = sscanf('1 2', '%ld%s')
A = sscanf('1 2', '%ld%lu')
A = sscanf("4 5", '%*d %d')
% A width applies to the bytes a conversion takes.
A = sscanf('123456', '%3f')'
A = sscanf('  -42x', '%2d')
try, sscanf(5, '%d'), catch err, disp(err), end
try, sscanf('1', 5), catch err, disp(err), end
try, sscanf('1', '%d', 'a'), catch err, disp(err), end
try, sscanf('1', '%d', [1 2 3]), catch err, disp(err), end
try, sscanf('1', '%d', -1), catch err, disp(err), end
try, sscanf('1', '%d', [Inf 2]), catch err, disp(err), end
try, sscanf('1', '%d', NaN), catch err, disp(err), end
