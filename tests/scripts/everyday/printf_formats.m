s = sprintf('%d|%i|%u|%x|%o|%X', 42, 7, 3, 255, 8, 255)
s = sprintf('%f|%.2f|%8.3f|%-8.1f|', pi, pi, pi, 2)
s = sprintf('%e|%.3E|%g|%G', 12345.678, 0.000123, 0.0001, 1e-10)
s = sprintf('%s and %s', 'one', "two")
s = sprintf('%c%c%c', 72, 105, 33)
s = sprintf('%+d|%05d|% d|%#x', 5, 42, 7, 255)
s = sprintf('%d,', 1, 2, 3, 4, 5)
s = sprintf('x = %d\n', 1, 2, 3)
s = sprintf('%d %s\n', 1, 'ab', 2, 'cd')
s = sprintf('%*d|%-*d|%.*f', 5, 42, 4, 7, 2, 3.14159)
s = sprintf('%2$s %1$s', 'a', 'b')
s = sprintf('tab\there\\n100%%')
[s, msg] = sprintf('%d %d', 1)
fprintf('%d\n', 10, 20, 30);
fprintf(1, 'to fid 1: %s\n', 'ok');
n = fprintf('abc\n')
% Arrays are refused rather than cycled through.
try, sprintf('%d,', 1:5), catch e, disp(e), end
try, fprintf('%d\n', [10 20 30]), catch e, disp(e), end
try, sprintf('%d %d', 1, [2 3]), catch e, disp(e), end
[s, msg] = sprintf('abc %lu def', 1)
s = size(sprintf('%2000000d', 1))
