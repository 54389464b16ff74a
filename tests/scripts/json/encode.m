% Numbers, integers, logicals, strings by the array rule
cases = {1, int8(-3), uint64(18446744073709551615), int64(-5), uint8(200), [1 2; 3 4], [1;2], [1 2], ...
         zeros(0,3), single(0.5), 1e20, [true false], "a", ["a" "b"], '', ['ab';'cd'], {1, 'a'}, {5}, ...
         struct('c', {{5}}), struct([]), struct('a', {}), repmat(struct(), 2, 1), reshape(1:8, 2, 2, 2), ...
         struct('x', true, 'y', 'yes'), struct('s', {{1, 'a'}}), 'é'};
for k = 1:numel(cases)
    x = jsonencode(cases{k})
end
x = jsonencode([1 NaN Inf -Inf])
x = jsonencode([1 NaN Inf -Inf], 'ConvertInfAndNaN', false)
x = jsonencode(struct('q', 'say "null"', 'v', NaN), 'ConvertInfAndNaN', false)
x = jsonencode(NaN, 'ConvertInfAndNaN', false)
x = jsonencode(struct('a', [1 2], 'b', struct('c', 'd')), 'PrettyPrint', true)
% Pretty output decodes to the same values
v = struct('a', [1.5 -2; 3 4], 'b', 'text', 'c', true);
w = jsondecode(jsonencode(v, 'PrettyPrint', true));
isequal(v, w)
try, jsonencode(1+2i), catch err, disp(err), end
try, jsonencode({1, single(1i)}), catch err, disp(err), end
try, jsonencode(1, 'PrettyPrint'), catch err, disp(err), end
% Bytes that are not UTF-8
f = fopen('bytes.bin', 'w'); fwrite(f, [97 255 254]); fclose(f);
f = fopen('bytes.bin'); b = fread(f, Inf, 'uint8=>char')'; fclose(f);
try, jsonencode(b), catch err, disp(err), end
