% Values to datagrams and datagrams to values: conversion, byte order, splitting by the datagram
% size and reading across datagram bounds, watched from a second connection.
v = udpport('datagram', 'LocalHost', '127.0.0.1', 'Timeout', 0.3);
vp = double(v.LocalPort);
le = udpport('LocalHost', '127.0.0.1', 'Timeout', 0.3);
be = udpport('LocalHost', '127.0.0.1', 'Timeout', 0.3, 'ByteOrder', 'big-endian');
disp(be.ByteOrder)
conns = {le, be};
% Conversion of the default uint8 saturates, rounds halves away from zero and takes NaN as 0.
writes = {{[300 -5 2.5 NaN]}, {-2, 'int16'}, {1:3, 'double'}, {single(-1.5), 'single'}, ...
          {"abc"}, {'hi', 'char'}, {"hi", 'string'}, {int8(-1), 'uint16'}, {[1; 2], 'int32'}, {Inf, 'DOUB'}};
for k = 1:numel(writes)
    for j = 1:2
        c = conns{j};
        udpwrite(c, writes{k}{:}, '127.0.0.1', vp);
        wait_available(v, 1);
        received_bytes(v);
    end
end
% The datagram size cuts datagram writes only.
d = udpport('datagram', 'LocalHost', '127.0.0.1', 'OutputDatagramSize', 4);
udpwrite(d, 1:10, '127.0.0.1', vp);
wait_available(v, 3);
received_bytes(v);
n = udpNumWritten(d)
udpwrite(d, 1:8);
wait_available(v, 2);
received_bytes(v);
n = udpNumWritten(d)
b = udpport('LocalHost', '127.0.0.1', 'OutputDatagramSize', 4);
udpwrite(b, 1:10, '127.0.0.1', vp);
wait_available(v, 1);
received_bytes(v);
n = udpNumWritten(b)
% A byte connection reads across datagrams.
lp = double(le.LocalPort);
udpwrite(d, [1 2 3], '127.0.0.1', lp);
udpwrite(d, [4 5 6 7 8]);
wait_available(le, 8);
r = udpread(le, 4)
n = udpNumAvailable(le)
r = udpread(le, 4)
% Multi-byte elements in each connection's byte order.
for j = 1:2
    c = conns{j};
    udpwrite(d, 1:8, '127.0.0.1', double(c.LocalPort));
    wait_available(c, 8);
    r = udpread(c, 4, "uint16")
end
udpwrite(d, 1:8, '127.0.0.1', double(be.LocalPort));
wait_available(be, 8);
r = udpread(be, 2, 'int32')
% Text and doubles back from the wire.
udpwrite(d, [104 105], '127.0.0.1', lp);
wait_available(le, 2);
r = udpread(le, 2, 'c')
udpwrite(d, typecast(-0.5, 'uint8'), '127.0.0.1', lp);
wait_available(le, 8);
r = udpread(le, 1, 'doub')
% Whole datagrams, with their sender, on a datagram connection.
udpwrite(d, 'ab', '127.0.0.1', vp);
udpwrite(d, 'c');
wait_available(v, 2);
r = udpread(v, 5);
disp(size(r)); disp(r(1).Data); disp(r(2).Data); disp(r(2).SenderAddress); disp(r(2).SenderPort == d.LocalPort)
udpwrite(d, 'xyz');
wait_available(v, 1);
r = udpread(v, 1, "string");
disp(r.Data); disp(class(r.Data))
% Bytes that do not make whole elements are lost with the failing read.
udpwrite(d, [1 2 3], '127.0.0.1', lp);
wait_available(le, 3);
try, udpread(le, 2, "uint16"), catch e, disp(e), end
n = udpNumAvailable(le)
udpwrite(d, [1 2 3], '127.0.0.1', vp);
wait_available(v, 1);
try, udpread(v, 1, "int16"), catch e, disp(e), end
n = udpNumAvailable(v)
% Nothing received: the time-out's warning and an empty double.
r = udpread(le, 1)
r = udpread(v, 1)
class(r)
% Left running: the exit stops both loops.
echoudp('on', free_udp_port());
u = udpport('LocalHost', '127.0.0.1');
