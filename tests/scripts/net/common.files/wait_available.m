function wait_available(u, n)
% Waits (at most 2 s) until the connection holds n bytes or datagrams.
for k = 1:200
    if udpNumAvailable(u) >= n
        return;
    end
    pause(0.01);
end
error(sprintf('only %d of %d arrived', udpNumAvailable(u), n));
end
