% A server on the IPv6 loopback takes a client that is not one of ours (tcpclient refuses IPv6).
p = str2double(fileread('port.txt'));
s = tcpserver('::1', p, 'Timeout', 20);
r = tcpserver_read(s, 2, 'char')
f = tcpserverfind('Tag', ['::1:' num2str(p)]);
disp(f.ServerAddress); disp(f.ClientAddress); disp(f.Connected)
tcpserver_write(s, 'ok');
