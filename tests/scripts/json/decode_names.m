% Member names that give one field name get distinct names in member order; no value is lost.
cases = {'{"":5,"  ":6,"x":7}', '{"a b":1,"ab":2,"a-b":3}', '{"x_1":0,"":5,"\t":6}', '{"1":1,"x1":2}', ...
         '{"a":1,"a b":2,"a_1":3}'};
for k = 1:numel(cases)
    disp(cases{k}); s = jsondecode(cases{k})
end
% Within a struct array each element gets the same names.
x = jsondecode('[{"a b":1,"ab":2},{"a b":3,"ab":4}]'); fieldnames(x)', [x.ab; x.ab_1]
