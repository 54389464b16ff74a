% The UDP echo server on the loopback interface: replies come back whole, from the server's port,
% and empty datagrams get none; the server's state survives its failures.
c = udpportfind()
p = free_udp_port();
echoudp('on', p);
u = udpport('datagram', 'LocalHost', '127.0.0.1', 'Timeout', 0.5, 'OutputDatagramSize', 2000);
udpwrite(u, 'abc', '127.0.0.1', p);
r = udpread(u, 1);
disp(size(r)); disp(r.Data); disp(class(r.Data));
disp(r.SenderAddress); disp(class(r.SenderPort)); disp(r.SenderPort == p)
udpwrite(u, "");
r = udpread(u, 1)
data = uint8(mod(0:999, 251));
udpwrite(u, data);
r = udpread(u, 1);
disp(isequal(r.Data, data))
n = udpNumAvailable(u)
% One server at a time; the message names the port of the running one.
try, echoudp('on', p), catch e, masked(e, p), end
q = free_udp_port();
try, echoudp('on', q), catch e, masked(e, p), end
echoudp('off');
echoudp('off');
% Off and on again, at another port.
echoudp('on', q);
udpwrite(u, 'x', '127.0.0.1', q);
r = udpread(u, 1);
disp(r.SenderPort == q)
echoudp('off');
% A connection bound to 127.0.0.1 at the port holds it; one bound to 0.0.0.0 does not.
a = udpport('LocalHost', '127.0.0.1');
try, echoudp('on', double(a.LocalPort)), catch e, disp(e), end
b = udpport('datagram');
echoudp('on', double(b.LocalPort));
udpwrite(u, 'y', '127.0.0.1', double(b.LocalPort));
r = udpread(u, 1);
disp(char(r.Data))
echoudp('off');
show_errors({{'echoudp'}, {'echoudp', 'on', 1, 2}, {'echoudp', 'on'}, {'echoudp', 'off', 5000}, ...
             {'echoudp', 'ON', 5000}, {'echoudp', 1}, {'echoudp', 'on', 0}, {'echoudp', 'on', 65536}, ...
             {'echoudp', 'on', 1.5}});
