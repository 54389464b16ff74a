f = fopen('a.JSON', 'w'); fprintf(f, '{"a":1}'); fclose(f);
try, readstruct('a.JSON'), catch err, disp(err), end
s = readstruct('a.JSON', 'FileType', 'json')
try, readstruct('noext'), catch err, disp(err), end
try, readstruct('missing.json'), catch err, disp(err), end
try, readstruct('a.JSON', 'FileType', 'json', 'DateLocale', 'x'), catch err, disp(err), end
try, readstruct('a.JSON', 'FileType', 'json', 'ImportAttributes', true), catch err, disp(err), end
try, readstruct('a.JSON', 'Allow', true), catch err, disp(err), end
f = fopen('t.json', 'w'); fprintf(f, '{"a":[1,2,],"b":NaN,"c":-Inf,"d":null,}'); fclose(f);
s = readstruct('t.json')
try, readstruct('t.json', 'ParsingMode', 'strict'), catch err, disp(err), end
f = fopen('tc.json', 'w'); fprintf(f, '{"a":[1,2,],}'); fclose(f);
try, readstruct('tc.json', 'ParsingMode', 'strict'), catch err, disp(err), end
s = readstruct('tc.json', 'ParsingMode', 'strict', 'AllowTrailingCommas', true)
f = fopen('c.json', 'w'); fprintf(f, '{"a":1, // note\n "b":/* x */2}'); fclose(f);
s = readstruct('c.json')
% Top levels
tops = {'[1,2]', '[]', '{}', 'null', '5', '"ab"', 'true', '  '};
for k = 1:numel(tops)
    f = fopen('top.json', 'w'); fprintf(f, '%s', tops{k}); fclose(f);
    disp(tops{k});
    try, s = readstruct('top.json'), catch err, disp(err), end
end
f = fopen('k.json', 'w'); fprintf(f, '{"1abc":1,"a-b":2,"_id":3,"a b":4,"ab":5,"a":1,"a":6}'); fclose(f);
s = readstruct('k.json')
f = fopen('n.json', 'w');
fprintf(f, '{"x":NaN,"o":{"e":null,"in":{"z":Inf,"w":"s"}},"arr":{"in2":[1,2]},"str":{"in3":"t"}}'); fclose(f);
s = readstruct('n.json', 'StructNodeName', 'in')
s = readstruct('n.json', 'StructNodeName', 'in3')
try, readstruct('n.json', 'StructNodeName', 'e'), catch err, disp(err), end
try, readstruct('n.json', 'StructNodeName', 'in2'), catch err, disp(err), end
% A comma and a brace inside a string after an escaped backslash stay
f = fopen('q.json', 'w'); fprintf(f, '%s', '{"a":"x\\","b":"y,}","c":"\"],"}'); fclose(f);
s = readstruct('q.json')
% A large numeric member and a very deep document
f = fopen('big.json', 'w'); fwrite(f, ['{"v":[' repmat('12345.5,', 1, 250000) '7,]}']); fclose(f);
s = readstruct('big.json'); size(s.v), s.v(end-1)
deep = [repmat('[', 1, 100000) repmat(']', 1, 100000)];
f = fopen('deep.json', 'w'); fprintf(f, '{"a":%s}', deep); fclose(f);
try, readstruct('deep.json'), catch err, disp(err), end
try, jsondecode(deep), catch err, disp(err), end
