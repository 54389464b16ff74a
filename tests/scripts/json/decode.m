% Member names: repeats, empty names, order, names that map to one field
s = jsondecode('{"a":1,"a":2}')
s = jsondecode('{"a":1,"a":2,"a_1":3,"":4,"":5}')
s = jsondecode('{"b":1,"a":2}')
s = jsondecode('{"a b":1,"ab":2," a":3,"1st":4,"x-y":5}')
% Shapes
cases = {'[[1,2],[3,4]]', '[1, null, NaN, Infinity, -Inf]', '[[1,2],[3,4,5]]', '[[1,2],["a","b"]]', ...
         '[[1,2],[]]', '[true, false]', '[true, 1]', '["a","b"]', '[["a","b"],["c","d"]]', '[["a"],["b"]]', ...
         'null', '[]', '{}', '"ab"', '[null, "a"]', '["NaN", "x\"NaN"]', '[{}]'};
for k = 1:numel(cases)
    disp(cases{k}); x = jsondecode(cases{k})
end
x = jsondecode('[{"a":1,"b":2},{"b":3,"a":4}]'); size(x), [x.a]
x = jsondecode('[{"a":NaN,"b":1},{"b":-Inf,"a":Infinity}]'); [x.a; x.b]
x = jsondecode('[{"a":1},{"b":2}]')
x = jsondecode('[[[1,2],[3,4]],[[5,6],[7,8]]]'); size(x), x(1,2,1)
s = jsondecode('{"a": null, "b": NaN, "c": [null, null], "d": "NaN"}')
% Errors
bad = {'{"a":', '[1,', 'NaN', '[] x', 'nul', '5 xyz', '{"a":1} xyz'};
for k = 1:numel(bad)
    try, jsondecode(bad{k}), catch err, disp(err), end
end
try, jsondecode(5), catch err, disp(err), end
try, jsondecode(['ab';'cd']), catch err, disp(err), end
try, jsondecode(), catch err, disp(err), end
