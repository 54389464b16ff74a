% Connections on ports the system chooses each get a port of their own, so each has its own entry
% and its own datagrams.
n = 600;
ports = zeros(1, n);
conns = cell(1, n);
for k = 1:n
    conns{k} = udpport('datagram', 'LocalHost', '127.0.0.1', 'Timeout', 2);
    ports(k) = double(conns{k}.LocalPort);
end
disp(numel(unique(ports)) == n)
disp(numel(udpportfind()) == n)
first = conns{1};
last = conns{n};
udpwrite(first, uint8([7 8 9]), '127.0.0.1', ports(n));
r = udpread(last, 1);
disp(r.Data)
disp(r.SenderPort == ports(1))
for k = 1:n
    udpport_clear(conns{k}.ID);
end
disp(numel(udpportfind()))
