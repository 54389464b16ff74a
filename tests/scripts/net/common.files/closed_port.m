function p = closed_port()
% A port this test listened on and let go again: nothing listens there now.
[s, p] = start_server();
tcpserver_clear(s);
end
