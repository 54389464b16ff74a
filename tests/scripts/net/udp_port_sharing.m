% Another program cannot bind the port of a connection or of the echo server beside it.
f = fopen('port.txt');
p = fscanf(f, '%d');
fclose(f);
u = udpport('datagram', 'LocalHost', '127.0.0.1', 'Timeout', 20);
q = free_udp_port();
echoudp('on', q);
udpwrite(u, sprintf('%d %d', u.LocalPort, q), '127.0.0.1', p);
r = udpread(u, 1);
disp(char(r.Data))
udpwrite(u, 'still mine', '127.0.0.1', q);
r = udpread(u, 1);
disp(char(r.Data))
echoudp('off');
