% Values through the echo server in both byte orders: what is sent is what the datatype and the
% byte order make of the value, and reads turn the bytes back as asked.
p = start_echo();
c = tcpclient('127.0.0.1', p);
tcpclient_write(c, [1 -2 3], 'int8');
r = tcpclient_read(c, 3)
tcpclient_write(c, [300 -5 2.7 NaN], 'uint8');
r = tcpclient_read(c, 4)
tcpclient_write(c, int16(-2));
r = tcpclient_read(c, 2)
tcpclient_setbyteorder(c, 'big-endian');
order = tcpclient_setbyteorder(c)
tcpclient_write(c, uint16(1));
r = tcpclient_read(c, 2)
tcpclient_write(c, int16(-2));
r = tcpclient_read(c, 2)
tcpclient_write(c, uint8([1 0]));
r = tcpclient_read(c, 1, 'uint16')
tcpclient_write(c, [1.5 -2], 'double');
r = tcpclient_read(c, 2, 'double')
tcpclient_write(c, single(0.25));
r = tcpclient_read(c, 1, 'single')
% Text goes as its bytes, whatever the datatype.
tcpclient_write(c, 'AB', 'uint16');
r = tcpclient_read(c, 2)
tcpclient_write(c, "hello");
r = tcpclient_read(c, 5, 'string')
tcpclient_write(c, ['a'; 'b']');
r = tcpclient_read(c, 2, 'char')
% Multi-byte elements sent from where they lie: rows and columns cut from a matrix.
tcpclient_setbyteorder(c, 'little-endian');
m = uint16(magic(4));
tcpclient_write(c, m(2, :));
r = tcpclient_read(c, 4, 'uint16')
tcpclient_write(c, m(:, 3)');
r = tcpclient_read(c, 4, 'uint16')
tcpclient_setbyteorder(c, 'big-endian');
% Nothing sent, nothing to read.
tcpclient_write(c, zeros(1, 0));
r = tcpclient_read(c)
r = tcpclient_read(c, 0)
r = tcpclient_read(c, 0, 'char')
n = tcpclient_numbyteswritten(c)
show_errors({{'tcpclient_write', c, 65, 'char'}, {'tcpclient_write', c, [1 2; 3 4]}, ...
             {'tcpclient_write', c, true}, {'tcpclient_write', c, {1}}, {'tcpclient_write', c, 1, 5}, ...
             {'tcpclient_write', c, 1, 'UINT8'}, {'tcpclient_setbyteorder', c, 'Big-Endian'}, ...
             {'tcpclient_setbyteorder', c, 1}, {'tcpclient_read', c, 1, 'int'}, {'tcpclient_read', c, 1, 8}});
order = tcpclient_setbyteorder(c)
echotcpip('off');
