function [s, p] = start_server(varargin)
% A server on 127.0.0.1 at a port that no other program uses, trying random ones.
for k = 1:100
    p = random_port();
    try
        s = tcpserver('127.0.0.1', p, varargin{:});
        return;
    catch
    end
end
error('no free port found');
end
