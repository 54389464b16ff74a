% Payloads larger than a socket takes at once, written by the client and by the server and
% followed at once by a short one: every byte arrives once, in order, and is counted.
x = uint8(mod(0:2^23 - 1, 251));
p = start_echo();
c = tcpclient('127.0.0.1', p, 'Timeout', 30);
tcpclient_write(c, x);
tcpclient_write(c, uint8([7 7 7]));
y = tcpclient_read(c, numel(x) + 3);
disp(isequal(y, [x 7 7 7]))
disp(tcpclient_numbyteswritten(c) == numel(x) + 3)
tcpclient_clear(c);
echotcpip('off');
[s, q] = start_server('Timeout', 30);
d = tcpclient('127.0.0.1', q, 'Timeout', 30);
tcpclient_write(d, 'hi');
r = tcpserver_read(s, 2, 'char')
tcpserver_write(s, x);
tcpserver_write(s, 'end');
y = tcpclient_read(d, numel(x));
disp(isequal(y, x))
e = tcpclient_read(d, 3, 'char')
disp(tcpserver_numbyteswritten(s) == numel(x) + 3)
