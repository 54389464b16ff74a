% A server that resets the connection: what it sent before is read, the next writes fail with
% the message of a broken or closed connection (once the loop has seen the reset, or the end of
% the stream that a reset can arrive as), and the connection is released.
p = str2double(fileread('port.txt'));
c = tcpclient('127.0.0.1', p, 'Timeout', 10);
r = tcpclient_read(c, 3, 'char')
tcpclient_write(c, 'go');
failed = false;
for k = 1:500
    try
        tcpclient_write(c, 'x');
        pause(0.01);
    catch e
        failed = any(strcmp(e, {'写入失败，需重新建立连接。', '写入数据失败。', '服务器已关闭连接，需重新建立连接。'}))
        break;
    end
end
try, tcpclient_read(c), catch e, masked(e, p), end
