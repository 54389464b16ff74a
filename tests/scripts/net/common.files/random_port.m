function p = random_port()
% A port drawn from the system's random source, so that tests run side by side draw apart, and
% below the range the system hands out by itself (client ends, servers bound to port 0), so a
% port a test let go cannot be given to another program meanwhile.
f = fopen('/dev/urandom');
b = fread(f, 1, 'uint32');
fclose(f);
f = fopen('/proc/sys/net/ipv4/ip_local_port_range');
r = fscanf(f, '%d');
fclose(f);
if numel(r) == 2 && r(1) > 11024
    p = 10000 + mod(b, r(1) - 10000);
else
    p = 20000 + mod(b, 40000);
end
end
