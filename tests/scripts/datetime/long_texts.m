% Texts far longer than any date are refused in time linear in their length, and a message
% quotes only their first 64 characters, then "...".
long = repmat('9', 1, 200000);
started = tic;
fails({@() datetime(long)});
fprintf('read in under 5 s: %d\n', double(toc(started) < 5));
fails({
    @() datetime(long, 'InputFormat', 'uuuu-MM-dd')
    @() datetime(['12:00:00.' long])
    @() datetime(repmat('9 ', 1, 5000))
    @() datetime(repmat('é', 1, 100))
    @() datetime(repmat('x', 1, 64))
    @() datetime(repmat('x', 1, 65))
    @() duration(long)
    @() duration(long, 'InputFormat', 'hh:mm:ss')
    @() datenum(long, 'yyyy')
    @() datenum(repmat('1-', 1, 1000))
    @() datenum('1-.-1')
    @() datetime(2024, 1, 1) : long
    @() duration(1, 0, 0) : long
    @() linspace(duration(1, 0, 0), long, 3)
});
