% One client at a time: a second client closes the first, both are served, and the process
% goes on, for the echo server and for a server.
p = start_echo();
a = tcpclient('127.0.0.1', p, 'Tag', 'a');
tcpclient_write(a, 'one');
r = tcpclient_read(a, 3, 'char')
b = tcpclient('127.0.0.1', p, 'Tag', 'b');
tcpclient_write(b, 'two');
r = tcpclient_read(b, 3, 'char')
first_failure(@tcpclient_write, a);
tcpclient_write(b, 'three');
r = tcpclient_read(b, 5, 'char')
echotcpip('off');
[s, q] = start_server('Timeout', 2);
x = tcpclient('127.0.0.1', q, 'Tag', 'x');
tcpclient_write(x, 'AB');
r = tcpserver_read(s, 2, 'char')
y = tcpclient('127.0.0.1', q, 'Tag', 'y');
tcpclient_write(y, 'CD');
r = tcpserver_read(s, 2, 'char')
tcpserver_write(s, 'ok');
r = tcpclient_read(y, 2, 'char')
first_failure(@tcpclient_write, x);
f = tcpserverfind('Tag', ['127.0.0.1:' num2str(q)]);
disp(f.Connected)
disp('still running')
