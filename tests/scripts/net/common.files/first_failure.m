function first_failure(write, c)
% Writes one byte at a time until a write fails (at most 2 s) and shows that failure.
for k = 1:200
    try
        write(c, 'x');
    catch e
        disp(e);
        return;
    end
    pause(0.01);
end
disp('no failure');
end
