% Argument errors of the UDP builtins, each raised before a socket is made or a byte is sent,
% and the destination a connection remembers.
show_errors({{'udpport', 'IPV6'}, {'udpport', 'datagram', 'IPV6', 'NoSuchOption', 1}, {'udpport', 5}, ...
             {'udpport', 'byte', 5}, {'udpport', 'LocalHost', 'localhost'}, {'udpport', 'LocalHost', '::1'}, ...
             {'udpport', 'LocalPort', 65536}, {'udpport', 'LocalPort', -1}, {'udpport', 'Timeout', 0}, ...
             {'udpport', 'Timeout', NaN}, {'udpport', 'EnablePortSharing', true}, ...
             {'udpport', 'OutputDatagramSize', 0}, {'udpport', 'OutputDatagramSize', 65508}});
c = udpportfind()
v = udpport('datagram', 'LocalHost', '127.0.0.1', 'Timeout', 0.3);
vp = double(v.LocalPort);
u = udpport('LocalHost', '127.0.0.1', 'Timeout', 0.3);
try, udpport('LocalHost', '127.0.0.1', 'LocalPort', double(u.LocalPort)), catch e, masked(e, double(u.LocalPort)), end
% The same port under another host text is another connection.
w = udpport('LocalPort', double(u.LocalPort), 'Timeout', 0.5);
disp(strrep(w.ID, num2str(u.LocalPort), '<p>')); disp(w.Timeout)
udpport_clear(w.ID);
try, udpport_clear(w), catch e, disp(e), end
c = udpportfind();
ids = cellfun(@char, {c.ID}, 'UniformOutput', false);
disp(size(c)); disp(isequal(ids, sort({char(v.ID), char(u.ID)})))
show_errors({{'udpread', u, 2.5}, {'udpread', u, 0}, {'udpread', u, -1}, {'udpread', u, 1, 'int'}, ...
             {'udpread', u, 1, 's'}, {'udpread', u, 1, 'float'}, {'udpread', 42, 1}, {'udpread', '1.2.3.4:5', 1}, ...
             {'udpwrite', u, 1, 'localhost', vp}, {'udpwrite', u, 1, '127.0.0.1', 70000}, ...
             {'udpwrite', u, 1, '127.0.0.1', -1}, {'udpwrite', u, 1, 5, vp}, {'udpwrite', u, ["a" "b"]}, ...
             {'udpwrite', u, [1 2; 3 4]}, {'udpwrite', u, []}, {'udpwrite', u, true}, {'udpwrite', u, 1+2i}, ...
             {'udpwrite', u, {1}}, {'udpwrite', u, 1, 'int'}, {'udpwrite', u, 1}, {'udpwrite', u, 1, '::1', vp}, ...
             {'udpNumAvailable', 42}, {'udpNumWritten', '1.2.3.4:5'}, {'udpNumWritten'}, {'udpread', u}, ...
             {'udpwrite', u, zeros(1, 65508), '127.0.0.1', vp}});
try, x = udpwrite(u, 1, '127.0.0.1', vp), catch e, disp(e), end
% None of the failed writes sent a byte.
n = udpNumWritten(u)
r = udpread(v, 1)
% The five-input form; then writes without destination go where the last one named went.
q = free_udp_port();
udpwrite(u, 1, 'uint8', '127.0.0.1', q);
udpwrite(u, 2, '127.0.0.1', vp);
udpwrite(u, 3);
wait_available(v, 2);
r = udpread(v, 2);
disp([r.Data])
n = udpNumWritten(u)
disp(udpNumAvailable(v) == udpNumAvailable(v.ID))
% An endless time-out is a long one, not a negative one.
t = udpport('LocalHost', '127.0.0.1', 'Timeout', Inf);
disp(t.Timeout >= 1e8)
udpwrite(u, 7, '127.0.0.1', double(t.LocalPort));
r = udpread(t, 1)
