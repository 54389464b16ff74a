function p = start_echo()
% Starts the echo server at a port that no other program uses, trying random ones.
for k = 1:100
    p = random_port();
    try
        echotcpip('on', p);
        return;
    catch
    end
end
error('no free port found');
end
