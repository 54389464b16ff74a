% Large text bodies arrive whole and unchanged however they are sent: with their length, in
% chunks without one, compressed; a NUL ends the text early or late; a body shorter than its
% announced length is an error.
p = str2num(fileread('port.txt'));
u = sprintf('http://127.0.0.1:%d', p(1));
o = weboptions('Timeout', 10);
% The server's text: the numbers 0 to 399999 in seven digits, one a line.
d = (0:399999)';
lines = repmat(char(10), 400000, 8);
for k = 1:7
    lines(:, k) = char('0' + mod(floor(d / 10^(7 - k)), 10));
end
text = reshape(lines', 1, []);
paths = {'/sized', '/chunked', '/gzip'};
for k = 1:numel(paths)
    t = webread([u paths{k}], o);
    fprintf('%-10s %s %s %d\n', paths{k}, class(t), mat2str(size(t)), double(isequal(t, text)));
end
t = webread([u '/nul-early'], o);
fprintf('nul-early %s %d\n', mat2str(size(t)), double(isequal(t, text(1:1000005))));
t = webread([u '/nul-late'], o);
fprintf('nul-late  %s %d\n', mat2str(size(t)), double(isequal(t, text(1:end - 3))));
t = webread([u '/empty'], o);
class(t), size(t)
s = webread([u '/json-chunked'], o);
isequal(s.n, (0:299999)'), s.s
try
    webread([u '/short'], o);
catch e
    disp(e)
end
webread([u '/quit'], o)
