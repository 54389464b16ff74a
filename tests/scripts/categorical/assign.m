% Element assignment into c = categorical({'a' 'b' 'a'}): texts name categories (a new name is
% appended), a categorical value is matched by category name, growth leaves undefined elements;
% the failed cases leave c as it was.
c = categorical({'a' 'b' 'a'});
p = categorical({'a' 'b' 'a'}, {'a' 'b'}, 'Protected', true);
d = categorical({'x' 'a'}, {'q' 'x' 'a'});
cases = {
    'c(2) = ''z'';'
    'c(2) = "a";'
    'c(2) = '''';'
    'c(2) = "";'
    'c(5) = ''a'';'
    'c(:) = ''b'';'
    'c(1:2) = d;'
    'c([3 1]) = d;'
    'c(:) = categorical({''b''; ''x''; ''b''});'
    'c(2, :) = d(2);'
    'c(2) = [];'
    'c(:, [1 1]) = [];'
    'p(2) = ''a'';'
    'p(2) = '''';'
    'p(1:2) = d;'
    'c(2) = ''<undefined>'';'
    'c(2) = "<missing>";'
    'p(2) = ''z'';'
    'c(:) = d;'
    'c(1:2) = 5;'
    'c(1:2) = {''a''};'
    'c(1:2) = [''ab''; ''cd''];'
};
for k = 1:numel(cases)
    c = categorical({'a' 'b' 'a'});
    p = categorical({'a' 'b' 'a'}, {'a' 'b'}, 'Protected', true);
    fprintf('%s -> ', cases{k});
    try
        eval(cases{k});
        if cases{k}(1) == 'p', show_cats(p); else, show_cats(c); end
    catch e
        disp(e);
        show_cats(c), show_cats(p)
    end
end
% An undefined variable takes the value's categories; its shape comes from the subscripts.
clear x; x(:) = categorical({'u'; 'v'; 'u'}); show_cats(x), disp(size(x))
clear x; x(:, :) = categorical({'u' 'v'; 'w' 'u'}); show_cats(x), disp(size(x))
clear x;
try, x(:) = categorical({'u' 'v'; 'w' 'u'}); catch e, disp(e), end
% A categorical table variable takes texts and categoricals through T(rows,vars).
T = table(categorical({'a'; 'b'}), [1; 2]);
T(1, 1) = table(categorical({'b'})); show_cats(T.Var1)
T(2, 1) = {'c'}; show_cats(T.Var1)
T(3, :) = {'a', 3}; show_cats(T.Var1)
T([1 2], 1) = table(["x"; ""]); show_cats(T.Var1)
