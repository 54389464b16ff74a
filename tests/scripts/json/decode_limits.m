% Numbers at the limits of double, to the last bit: the largest and smallest normal and subnormal
% values, the halfway cases that round, values below the range, integers at 2^53 and at the ends
% of the 64-bit integers, and the zeros with their signs. Values beyond the range are refused.
texts = {'1.7976931348623157e308', '1.7976931348623158e308', '2.2250738585072014e-308', '2.2250738585072011e-308', '4.9406564584124654e-324', '2.4703282292062328e-324', ...
         '2.4703282292062327e-324', '1e-400', '-1e-400', '9007199254740993', '9007199254740995', ...
         '123456789012345678', '-9223372036854775808', '-9223372036854775809', '18446744073709551615', ...
         '18446744073709551616', '0.1', '-0', '-0.0', '-0e3', '0', '1E+2', '5e-1'};
x = jsondecode(['[' strjoin(texts, ',') ']']);
for k = 1:numel(texts)
    s = jsondecode(texts{k});
    fprintf('%-24s %s %s %d\n', texts{k}, num2hex(s), num2hex(x(k)), double(1 / s > 0));
end
over = {'1.7976931348623159e308', '-1e309', '[1e400]', '{"a":-2e308}'};
for k = 1:numel(over)
    try, jsondecode(over{k}), catch err, disp(err), end
end
% \u escapes: plain, two-byte, three-byte and a surrogate pair, beside the same characters written
% as they are; a NUL ends a char value but not a string in a string array.
s = jsondecode('["\u0041\u00e9\u4e2d\ud83d\ude00", "Aé中😀", "a\u0000b", "\"\\\/\b\f\n\r\t"]');
isequal(s{1}, s{2}), strlength(s{1}), strlength(s{3}), double(char(s{4}))
c = jsondecode('"a\u0000b"'), size(c)
s = jsondecode('{"k\u00e9y": "\ud834\udd1e", "a\tb": 1}')
% A lone or reversed surrogate, a short escape and an unknown one are refused.
bad = {'"\ud83d"', '"\ude00\ud83d"', '"\ud83dx"', '"\u12"', '"\x41"', ['"' char(1) '"']};
for k = 1:numel(bad)
    try, jsondecode(bad{k}), catch err, disp(err), end
end
% Nesting: 256 levels are read, a 257th is refused with the nesting message, in arrays and in
% objects.
t = [repmat('[', 1, 256) '7' repmat(']', 1, 256)];
v = jsondecode(t); while iscell(v), v = v{1}; end, v
try, jsondecode(['[' t ']']), catch err, disp(err), end
t = [repmat('{"a":', 1, 255) '[1,2]' repmat('}', 1, 255)];
v = jsondecode(t); n = 0; while isstruct(v), v = v.a; n = n + 1; end, n, v
try, jsondecode(['[' t ']']), catch err, disp(err), end
% Mixed arrays stay cells: numbers beside logicals or text, rows of unequal length or depth,
% objects with other names; objects with one set of names whose values differ in type still
% make a struct array.
cases = {'[[1,2],[true,false]]', '[1,"a"]', '[[1,2],[3]]', '[[1],[[2]]]', '[[1,null],[NaN,2]]', ...
         '[[[1,2]],[[3,4]]]', '[[true],[1]]', '[[],[]]', '[["a"],[1]]', '[{"a":1},{"a":"x"}]', ...
         '[{"a":1},{"b":1}]', '[{"a":1},[1]]', '[null,true]', '[-0,0]'};
for k = 1:numel(cases)
    x = jsondecode(cases{k});
    fprintf('%-22s %-8s %s\n', cases{k}, class(x), mat2str(size(x)));
end
x = jsondecode('[[1,null],[NaN,-Infinity]]')
x = jsondecode('[[[1,2],[3,4]],[[5,6],[7,8]]]'); x(:)'
