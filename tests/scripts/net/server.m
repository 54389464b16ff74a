% A server and a client of this process: data both ways, the server's description, its errors,
% and the end of its client.
[s, p] = start_server('Timeout', 1);
c = tcpclient('127.0.0.1', p);
tcpclient_write(c, 'AB');
r = tcpserver_read(s, 2, 'char')
tcpserver_write(s, uint8([7 8 0]));
r = tcpclient_read(c, 3)
key = ['127.0.0.1:' num2str(p)];
f = tcpserverfind('Tag', key);
disp(f.ServerAddress); disp(f.Connected); disp(f.ClientAddress); disp(class(f.ClientPort))
disp(f.ClientPort > 0)
n = tcpserver_numbyteswritten(key)
% Read errors and reads that time out: the bytes that came stay for the next read.
tcpclient_write(c, uint8([1 0 2 0]));
r = tcpserver_read(s, 3, 'uint16')
m = tcpserver_numbytesavailable(s)
r = tcpserver_read(s, 2, 'uint16')
r = tcpserver_read(s)
tcpserver_setbyteorder(s, 'big-endian');
tcpclient_write(c, uint8([1 0]));
r = tcpserver_read(s, 1, 'uint16')
order = tcpserver_setbyteorder(s)
tcpserver_setbyteorder(s, 7);
order = tcpserver_setbyteorder(s)
try, tcpserver('127.0.0.1', p), catch e, masked(e, p), end
show_errors({{'tcpserver', 'localhost', p}, {'tcpserver', '::', p}, {'tcpserver', '192.168.01.1', p}, ...
             {'tcpserver', p, 'Timeout', 0}, {'tcpserver', 0}, {'tcpserver', 65536}, {'tcpserver', '127.0.0.1'}, ...
             {'tcpserver', {}, 1}, {'tcpserver', p, 'ByteOrder', 'Big-Endian'}, ...
             {'tcpserver', p, 'ConnectionChangedFcn', 1}, {'tcpserver'}, ...
             {'tcpserver_read', s, 0}, {'tcpserver_read', s, 2^31}, {'tcpserver_read', s, 2^29, 'double'}, ...
             {'tcpserver_read', s, 1, 'x'}, {'tcpserver_read', 5}, {'tcpserver_read', struct('Tag', '')}, ...
             {'tcpserver_read', struct('ServerAddress', '127.0.0.1', 'ServerPort', 0)}, ...
             {'tcpserver_write', s, 65, 'char'}, {'tcpserverfind', 'Tag', 'nobody'}, {'tcpserver_setbyteorder', s, 'x'}});
% A server with a short time-out rounds it up to a millisecond.
[t, q] = start_server('Timeout', 0.0001, 'Tag', 'short');
f = tcpserverfind('Tag', 'short');
disp(f.Timeout); disp(f.Tag)
tcpserver_clear('short');
tcpserver_clear('short');
% The client goes: the next write says so, once, and the server is gone with it.
tcpclient_clear(c);
for k = 1:500
    f = tcpserverfind('Tag', key);
    if ~f.Connected, break; end
    pause(0.01);
end
disp(f.Connected); disp(isempty(f.ClientPort))
try, tcpserver_write(s, 'x'), catch e, disp(e), end
all = tcpserverfind()
