% Data written by an outside writer
f = 'fx.h5';
be = h5read(f, '/be')
s = h5read(f, '/s8'); size(s), double(char(s(1)))
e = h5read(f, '/enum')
r = h5read(f, '/refs')
cases = {'/half', '/loop', '/huge'};
for k = 1:numel(cases)
    try, h5read(f, cases{k}), disp('no error'), catch err, disp(err), end
end
