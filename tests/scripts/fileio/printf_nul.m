% A NUL character is data: the formatted text keeps it wherever it comes from.
cases = {
    'a%sb',          {char(0)}
    '%c%c%c',        {65, 0, 66}
    '%s',            {['ab' 0 'cd']}
    '%7s|',          {['ab' 0 'cd']}
    '%.3s|',         {['ab' 0 'cd']}
    '%s|%5s|',       {0, 0}
    ['x' 0 '%d'],    {7}
    'p\0q',          {}
};
for k = 1:size(cases, 1)
    s = sprintf(cases{k, 1}, cases{k, 2}{:});
    fprintf('%-10s -> %s\n', strrep(cases{k, 1}, char(0), '<NUL>'), mat2str(double(s)));
end
s = sprintf("a%sb", char(0)); strlength(s)
m = message('x%cy', 0); double(m)
% A file receives every byte, and the count covers them.
fid = fopen('nul.bin', 'w');
n = fprintf(fid, '%s|%c', ['ab' 0 'cd'], 0)
fclose(fid);
fid = fopen('nul.bin', 'r');
bytes = fread(fid)'
fclose(fid);
% Texts holding NUL display.
x = sprintf('a%sb', char(0))
c = {x}
t = string(x)
% A warning shows its whole text.
warning('w%sw|', char(0))
