% Number fields beyond what a double holds, or with no digit at all, in texts read as dates and
% durations: a value or this system's message, never a library routine's name.
d = duration([repmat('9', 1, 400) ':00:00'])
try, datevec('2020/01/. 10:00'), catch err, disp(err), end
try, datenum('2020/01/.. 10:00'), catch err, disp(err), end
