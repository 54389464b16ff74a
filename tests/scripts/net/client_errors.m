% Connection errors and read time-outs of the client builtins.
p = start_echo();
c = tcpclient('127.0.0.1', p, 'Timeout', 0.5);
try, tcpclient('localhost', p), catch e, masked(e, p), end
q = closed_port();
try, tcpclient('127.0.0.1', q), catch e, disp(e), end
try, tcpclient('::1', p), catch e, disp(e), end
% The connection that exists is not disturbed by the failures.
tcpclient_write(c, uint8([9 8]));
tic;
try, tcpclient_read(c, 4), catch e, disp(e), end
waited = toc;
disp(waited >= 0.45 && waited < 3)
tic;
r = tcpclient_read(c, 2)
disp(toc < 0.4)
n = tcpclient_numbytesavailable(c)
show_errors({{'tcpclient', 1, p}, {'tcpclient', '127.0.0.1', 0}, {'tcpclient', '127.0.0.1', 65536}, ...
             {'tcpclient', '127.0.0.1', 1.5}, {'tcpclient', '127.0.0.1', p, 'Timeout', -1}, ...
             {'tcpclient', '127.0.0.1', p, 'Timeout', NaN}, {'tcpclient', '127.0.0.1', p, 'ConnectTimeout', 0}, ...
             {'tcpclient', '127.0.0.1', p, 'Bogus', 1}, {'tcpclient', '127.0.0.1', p, 'Timeout'}, ...
             {'tcpclient', '127.0.0.1'}, ...
             {'tcpclient_read', c, -1}, {'tcpclient_read', c, 2.5}, {'tcpclient_read', c, 2^31}, ...
             {'tcpclient_read', c, 2^30, 'uint16'}, {'tcpclient_read', 5}, ...
             {'tcpclient_read', struct('Address', '127.0.0.1', 'Port', p)}, ...
             {'tcpclient_read', struct('Tag', 1, 'Address', '127.0.0.1', 'Port', 0)}, ...
             {'tcpclient_read', 'nobody'}, {'tcpclientfind', 'Tag', 'nobody'}, {'tcpclient_clear'}});
% A struct without a text Tag names its connection by address and port.
r = tcpclient_numbytesavailable(struct('Tag', 1, 'Address', '127.0.0.1', 'Port', p))
all = tcpclientfind();
disp(size(all)); masked(all(1).Tag, p)
tcpclient_clear(c);
tcpclient_clear(c);
all = tcpclientfind()
c = tcpclient('127.0.0.1', p, 'Tag', 't1');
f = tcpclientfind('Tag', 't1');
disp(f.Tag)
echotcpip('off');
