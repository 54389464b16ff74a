% Response bodies into values: by media type, by the address's extension, or by the bytes.
p = str2num(fileread('port.txt'));
u = sprintf('http://127.0.0.1:%d', p(1));
o = weboptions('Timeout', 5);
t = webread([u '/text'], o)
class(t), size(t)
s = webread([u '/json'], o)
% A JSON answer sent as text/plain is still decoded by webwrite.
r = webwrite([u '/jsonastext'], 'k', 'v', o)
tb = webread([u '/data.csv'], o)
class(tb)
% A true-colour PNG without a helpful media type: named by its bytes.
[im, map, alpha] = webread([u '/rgba'], o);
class(im), size(im), im(:, :, 1), im(:, :, 2), im(:, :, 3)
size(map)
class(alpha), alpha
[idx, map] = webread([u '/palette.png'], o);
class(idx), idx, map
[idx, map, alpha] = webread([u '/palette.png'], o);
size(alpha)
[y, fs] = webread([u '/sound'], o)
try
    [a, b] = webread([u '/text'], o);
catch e
    disp(e)
end
try
    [a, b, c] = webread([u '/sound'], o);
catch e
    disp(e)
end
% SVG is XML, never handed to an image decoder: text, trimmed.
d = webread([u '/drawing'], o)
d2 = webread([u '/drawing.svg'], o);
isequal(d, d2)
% The raw bytes on request; a charset of the answer converts the body.
b = webread([u '/text'], weboptions('ContentType', 'binary'));
class(b), size(b)
g = webread([u '/gbk'], o)
try
    webread([u '/text'], weboptions('ContentType', 'json'));
catch e
    disp(strrep(e, u, '<u>'))
end
% A canvas past the decoder's limits fails at once instead of filling memory.
tic;
try, [a, b] = webread([u '/huge.png'], o); catch e, disp(e), end
fast = toc < 3
webread([u '/quit'], o);
