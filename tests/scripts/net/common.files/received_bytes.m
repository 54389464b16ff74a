function received_bytes(v)
% Shows each datagram waiting at v as hexadecimal bytes, one line each, and how many there were.
n = udpNumAvailable(v);
if n == 0
    disp('(none)');
    return;
end
r = udpread(v, n);
for k = 1:numel(r)
    disp(strjoin(cellstr(dec2hex(r(k).Data, 2))', ' '));
end
end
