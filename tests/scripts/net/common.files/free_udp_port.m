function p = free_udp_port()
% A loopback UDP port that was free a moment ago: bound with port 0 and let go again.
u = udpport('LocalHost', '127.0.0.1');
p = double(u.LocalPort);
udpport_clear(u);
end
