figure;
%!export 1 plot.eps
t = fileread('plot.eps');
found = regexp(t, '%%Creator:[^\n]*\n%%Title:[^\n]*', 'match');
header = found{1};
lines = strsplit(header, sprintf('\n'));
% The version the build wrote into config/version.ini, not the fallback name.
disp(~isempty(regexp(lines{1}, '^%%Creator: \d+\.\d+\.\d+ \. Operating System: Linux$', 'match')))
disp(lines{2})
disp(strncmp(t, '%!PS-Adobe-', 11))
