% Values nested too deeply to read or write give the nesting error instead of a crash.
s = 1; for i = 1:50000, s = struct('a', s); end
try, jsonencode(s), catch err, disp(err), end
c = {}; for i = 1:100000, c = {c}; end
try, jsonencode(c), catch err, disp(err), end
for n = [1e5 1e6]
    try, jsondecode([repmat('[', 1, n) repmat(']', 1, n)]), catch err, disp(err), end
end
try, jsondecode([repmat('{"a":', 1, 1e5) '1' repmat('}', 1, 1e5)]), catch err, disp(err), end
% The deepest value jsonencode writes, jsondecode reads back.
s = 1; for i = 1:256, s = struct('a', s); end
isequal(jsondecode(jsonencode(s)), s)
try, jsonencode(struct('a', s)), catch err, disp(err), end
