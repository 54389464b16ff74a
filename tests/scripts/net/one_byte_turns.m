% Short writes and reads in turn, as a client that waits on its socket does them: every byte
% comes back once and in order, a read that runs out of time takes nothing and what arrives after
% it is counted and read, a long write after short reads is echoed whole, a server that closes
% between two calls is reported by the next write, and a read without time takes what has come.
p = start_echo();
c = tcpclient('127.0.0.1', p, 'Timeout', 30);
ok = true;
for k = 1:300
    tcpclient_write(c, uint8(mod(k, 256)));
    ok = ok && tcpclient_read(c, 1) == mod(k, 256);
end
disp(ok)
x = uint8(mod(0:999, 251));
for k = 1:4:numel(x), tcpclient_write(c, x(k:k + 3)); end
y = [tcpclient_read(c, 1) tcpclient_read(c, 7) tcpclient_read(c, 992)];
disp(isequal(y, x))
tcpclient_clear(c);
% Time-outs, then the bytes arrive: counted at once, and after a pause long enough for the loop
% to read them.
c = tcpclient('127.0.0.1', p, 'Timeout', 0.3);
for wait = [0 0.2]
    tcpclient_write(c, uint8([1 2]));
    try, tcpclient_read(c, 4), catch e, disp(e), end
    tcpclient_write(c, uint8([3 4]));
    pause(wait);
    for k = 1:200
        if tcpclient_numbytesavailable(c) >= 4, break; end
        pause(0.01);
    end
    n = tcpclient_numbytesavailable(c)
    r = tcpclient_read(c, 4)
end
tcpclient_clear(c);
% A write longer than the socket takes at once, after one-byte turns: the echo comes back whole.
c = tcpclient('127.0.0.1', p, 'Timeout', 10);
tcpclient_write(c, uint8(5));
r = tcpclient_read(c, 1)
big = uint8(mod(0:2^25 - 1, 253));
tcpclient_write(c, big);
disp(isequal(tcpclient_read(c, numel(big)), big))
% The server ends the stream between two calls, after one-byte turns: the next write tells so.
for k = 1:20
    tcpclient_write(c, uint8(k));
    r = tcpclient_read(c, 1);
end
echotcpip('off');
pause(0.02);
try, tcpclient_write(c, 'c'), catch e, disp(e), end
try, tcpclient_read(c), catch e, masked(e, p), end
% With no time at all a read takes what the socket holds, also while the client reads it itself.
[s, q] = start_server('Timeout', 2);
c = tcpclient('127.0.0.1', q, 'Timeout', 0);
tcpclient_write(c, 'a');
r = tcpserver_read(s, 1, 'char')
got = [];
for k = 1:3
    try, tcpclient_read(c, 1), catch e, disp(e), end
    pause(0.01);
    tcpserver_write(s, uint8(k));
    got(end + 1) = tcpclient_read(c, 1);
end
disp(got)
tcpclient_clear(c);
tcpserver_clear(s);
