% A client of the echo server: the bytes come back unchanged, the connection's description,
% and echotcpip's own errors.
p = start_echo();
c = tcpclient('localhost', p);
tcpclient_write(c, uint8([1 2 3 0 255]));
d = tcpclient_read(c, 5)
disp(c.Address)
masked(c.Tag, p)
disp(c.ByteOrder)
disp(class(c.Port)); disp(c.Port == p)
disp([c.ConnectTimeout c.Timeout])
try, echotcpip('on', p + 1), catch e, masked(e, p), end
% Bad arguments are refused before anything is started or stopped.
show_errors({{'echotcpip', "ON", p}, {'echotcpip', 'on', 65536}, {'echotcpip', 'on', 0}, ...
             {'echotcpip', 'on', 2.5}, {'echotcpip', 'on', 'x'}, {'echotcpip', 5}, {'echotcpip', 'on'}, ...
             {'echotcpip', 'off', 1}, {'echotcpip'}, {'echotcpip', 'on', 1, 2}});
try, x = echotcpip('off'); catch e, disp(e), end
% The server is still on and still echoes.
tcpclient_write(c, 'still');
r = tcpclient_read(c, 5, 'char')
echotcpip('off');
echotcpip('off');
try, tcpclient('127.0.0.1', p, 'Tag', 'after'), catch e, disp(e), end
% On again at the same port, and a new client is served.
echotcpip('on', p);
tcpclient_clear(c);
c = tcpclient('127.0.0.1', p);
tcpclient_write(c, 'again');
r = tcpclient_read(c, 5, 'char')
echotcpip('off');
% The connection used last is not found once it is cleared; a new one of the same address is.
old = c;
tcpclient_clear(c);
try, tcpclient_write(old, 'x'), catch e, masked(e, p), end
try, tcpclient_read(old, 1), catch e, masked(e, p), end
echotcpip('on', p);
c = tcpclient('127.0.0.1', p);
tcpclient_write(old, 'fresh');
r = tcpclient_read(c, 5, 'char')
tcpclient_clear(c);
echotcpip('off');
