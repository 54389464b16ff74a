% A port that another program holds without sharing: binding it fails cleanly, and both the
% echo server and the connections work on other ports afterwards.
f = fopen('port.txt');
p = fscanf(f, '%d');
fclose(f);
try, echoudp('on', p), catch e, disp(e), end
try, udpport('LocalHost', '127.0.0.1', 'LocalPort', p), catch e, masked(e, p), end
c = udpportfind()
q = free_udp_port();
echoudp('on', q);
u = udpport('datagram', 'LocalHost', '127.0.0.1', 'Timeout', 2);
udpwrite(u, 'back', '127.0.0.1', q);
r = udpread(u, 1);
disp(char(r.Data))
echoudp('off');
udpwrite(u, 'done', '127.0.0.1', p);
