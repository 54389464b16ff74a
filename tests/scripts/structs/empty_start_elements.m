% s(k).f = v and s(end+1).f = v where s holds an empty double: s becomes a struct array, as an
% undefined s does; end counts the empty array's elements. A store that fails leaves s as it was.
cases = {
    's = []; s(1).a = 1;'
    's = []; s(end+1).a = 1; s(end+1).a = 2;'
    's = zeros(1, 0); s(end+1).a = 1;'
    's = []; s(3).a = 3;'
    's = []; s(end+1).a.b = 4;'
    's = []; for j = 1:3, s(end+1).a = 10 * j; end'
    's = []; s(2, end+1).a = 5;'
};
for k = 1:numel(cases)
    eval(cases{k});
    a = {s.a};
    a(cellfun(@isempty, a)) = {0};
    if isstruct(a{end}), a{end} = a{end}.b; end
    fprintf('%-50s %s size %s, a = %s\n', cases{k}, class(s), mat2str(size(s)), mat2str([a{:}]));
end
% Another name for the empty array keeps it.
t = [];
u = t;
t(end+1).a = 5;
disp(class(u)), disp(size(u))
% Bad subscripts: reported, and the variable keeps its empty double.
bad = {'s(0).a = 1;', 's(1.5).a = 1;', 's(end).a = 1;'};
for k = 1:numel(bad)
    s = [];
    try
        eval(bad{k});
    catch err
        disp(err)
    end
    fprintf('%s size %s\n', class(s), mat2str(size(s)));
end
% A number is no struct: the store fails and the variable keeps its value.
x = 5;
try
    x(end+1).a = 1;
catch err
    disp(err)
end
disp(x)
