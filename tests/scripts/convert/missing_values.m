% ismissing: standard missing values, indicators, and the refusals.
show = @(x) disp([class(x) ' ' mat2str(double(full(x)))]);
show(ismissing([NaN 1 2 NaN NaN 3]))
show(ismissing([1+NaN*1i 2 complex(NaN, 0)]))
show(ismissing(["a" "" "b"]))
show(ismissing({'x', '', ''}))
show(ismissing({1, ''}))
show(ismissing(int8([1 2])))
show(ismissing('a b'))
show(ismissing(true))
s = ismissing(sparse([NaN 0 1]));
disp([class(s) ' ' num2str(issparse(s)) ' ' num2str(nnz(s)) ' ' mat2str(full(s))])
s = ismissing(sparse(true));
disp([class(s) ' ' num2str(issparse(s)) ' ' num2str(nnz(s))])
disp(size(ismissing(zeros(0, 3))))
disp(size(ismissing(single(zeros(2, 0, 4)))))
st = struct('a', {1, 2, 3});
show(ismissing(st))
show(ismissing(@sin))
% Indicators
show(ismissing([1 NaN 3 -99], [NaN -99]))
show(ismissing([1 NaN], 1))
show(ismissing(int8([1 -99 3]), -99))
show(ismissing(int8(5), 5.5))
show(ismissing(uint64(2)^53 + 1, 2^53))
show(ismissing([0 1 2], true))
show(ismissing([true false], 0))
show(ismissing(complex(1, 0), 1))
show(ismissing(complex(1, 2), 1))
show(ismissing(complex(NaN, 2), NaN))
show(ismissing(0.1, complex(single(0.1), 0)))
show(ismissing(0.1, single(0.1)))
show(ismissing(single(0.1), 0.1))
show(ismissing([1 2i 3], [2i 3]))
show(ismissing('a-b', '-'))
show(ismissing('a b', ' '))
show(ismissing('abc', char(zeros(0, 5))))
show(ismissing(["a" "" "NA"], {'NA', ''}))
show(ismissing(["a" ""], 5))
show(ismissing({'a', 'b', ''}, {'b'}))
show(ismissing(sparse([1 0 5]), 5))
show(ismissing(sparse([1 0 5]), sparse(0)))
show(ismissing([1 2 3], []))
show(ismissing(int16([1 2 3]), []))
cases = {
    'ismissing(int8([1 -99]), int16(-99))'
    'ismissing(true, single(1))'
    'ismissing(true, ''a'')'
    'ismissing(1, ''a'')'
    'ismissing(1, int8(1))'
    'q.a = 1; ismissing(q, 1)'
    'ismissing(@sin, 1)'
    'ismissing(1, 1, ''OutputFormat'', ''logical'')'
    'ismissing({''a'', 1}, ''a'')'
    'ismissing({''a''}, "a")'
    'ismissing(["a" ""], {''a'', 5})'
    'ismissing(''abc'', [''a''; ''b''])'
    'ismissing(''abc'', "a")'
    'ismissing(sparse([1 0]), ''a'')'
    'ismissing()'
    '[a, b] = ismissing(1)'
};
for k = 1:numel(cases)
    try
        eval(cases{k});
        disp(['no error: ' cases{k}])
    catch e
        disp([cases{k} ' -> ' e])
    end
end
% Categorical and time data: the standard missing value, then indicators (a categorical
% element is matched by its name, so '' marks undefined elements and "<undefined>" nothing;
% NaT and NaN indicators mark NaT and NaN elements; zoned datetimes compare as instants).
c = categorical(["a" "" "b"; "" "c" "a"]);
d = datetime(2020, 1, [1 2 3]); d(2) = NaT;
z = datetime(2020, 1, [1 2], 'TimeZone', 'UTC');
cases = {
    'ismissing(c)'
    'ismissing(c, '''')'
    'ismissing(c, "<undefined>")'
    'ismissing(c, {''a'', ''c''})'
    'ismissing(c, ["b" ""])'
    'ismissing(c, 1)'
    'ismissing(c, {1})'
    'ismissing(d)'
    'ismissing(d, [NaT datetime(2020, 1, 1)])'
    'ismissing(d, datetime(zeros(0, 3)))'
    'ismissing(d, 1)'
    'ismissing(d, z)'
    'ismissing(z, datetime(2020, 1, 2, 1, 0, 0, ''TimeZone'', ''Europe/Paris''))'
    'ismissing(seconds([1 NaN 3]))'
    'ismissing(seconds([1 NaN 3]), [seconds(NaN) seconds(3)])'
    'ismissing(seconds(1), 1)'
    'ismissing(calmonths([1 NaN 2]))'
    'ismissing(calmonths([1 NaN 2]), calmonths(NaN))'
    'ismissing(calmonths(1) + hours([0 1]), calmonths(1))'
    'ismissing(calmonths(1), seconds(1))'
};
for k = 1:numel(cases)
    try
        r = eval(cases{k});
        fprintf('%s -> %s %s\n', cases{k}, class(r), mat2str(r));
    catch e
        disp([cases{k} ' -> ' e])
    end
end
% allfinite
c = {[pi NaN Inf -Inf], [1 2 3], realmax, -realmax, Inf, single(realmax('single')), int8(5), 'a', true, ...
     complex(1, Inf), complex(1, NaN), sparse([0 0 1e300]), sparse([0 NaN]), zeros(0, 3), sparse(2, 2), ...
     NaN(1, 0), [1 NaN]'};
r = false(1, numel(c));
for k = 1:numel(c), r(k) = allfinite(c{k}); end
disp(mat2str(r))
cases = {'allfinite("a")', 'allfinite({1})', 'allfinite(struct())', 'allfinite(1, 2)', '[a, b] = allfinite(1)', 'allfinite()'};
for k = 1:numel(cases)
    try
        eval(cases{k});
        disp(['no error: ' cases{k}])
    catch e
        disp([cases{k} ' -> ' e])
    end
end
