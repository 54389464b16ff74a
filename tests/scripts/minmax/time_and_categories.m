% max and min of datetime, duration and ordinal categorical arrays. Each row: the builtin, the
% input, the options, the expected values as numbers (POSIX seconds, milliseconds or category
% codes; NaN for NaT, 0 for undefined) and the expected indices. Then what a result keeps:
% class, time zone, display format, categories and the ordinal and protected flags.
d = @(days) datetime(2024, 1, days, 'TimeZone', 'UTC');
p = @(days) posixtime(d(days));
s = @(x) seconds(x);
k = @(names) categorical(names, ["lo" "mid" "hi"], 'Ordinal', true);
cases = {
  @max, d([3 1 3 2]), {}, p(3), 1;
  @min, d([2 1 3 1]), {}, p(1), 2;
  @max, d([NaN 2 NaN 5]), {}, p(5), 4;
  @min, d([4 NaN 2 NaN]), {[], 'includenan'}, NaN, 2;
  @max, d([NaN NaN NaN]), {}, NaN, 1;
  @max, d([1 4; 3 2]), {[], 2}, p([4; 3]), [2; 1];
  @min, d([1 4; 3 2]), {[], 2, 'linear'}, p([1; 2]), [1; 4];
  @max, d([1 4 4; 3 2 4]), {[], 'all'}, p(4), 3;
  @min, d([5; 2; 7]), {[], 3}, p([5; 2; 7]), [1; 1; 1];
  @max, s([3 NaN 7; 7 1 NaN]), {[], 2}, [7000; 7000], [3; 1];
  @min, s([3 NaN 7; 7 1 NaN]), {[], 'all', 'includenan'}, NaN, 3;
  @min, s([3 NaN 7; 7 1 NaN]), {[], 'all'}, 1000, 4;
  @max, s(zeros(0, 3)), {}, zeros(0, 3), zeros(0, 3);
  @max, k(["mid" "hi" "lo" "hi"]), {}, 3, 2;
  @min, k(["mid" "" "lo"]), {}, 0, 2;
  @max, k(["mid" "" "lo"]), {}, 2, 1;
  @max, k(["" ""]), {}, 0, 1;
  @min, k(["hi" "lo"; "lo" "mid"]), {[], 1}, [1 1], [2 1];
  @max, k(["hi" "lo"; "lo" "hi"]), {[], 'all', 'linear'}, 3, 1;
  @min, k(["hi" "mid"; "lo" "lo"]), {[], 2, 'linear'}, [2; 1], [3; 2];
};
for r = 1:size(cases, 1)
  fn = cases{r, 1};
  a = cases{r, 2};
  opts = cases{r, 3};
  [m, i] = fn(a, opts{:});
  if isa(a, 'datetime')
    v = posixtime(m);
  elseif isa(a, 'duration')
    v = milliseconds(m);
  else
    v = double(m);
  end
  ok = strcmp(class(m), class(a)) && isequaln(v, cases{r, 4}) && isequal(i, cases{r, 5}) && strcmp(class(i), 'double');
  if ok
    fprintf('%s %d: ok\n', func2str(fn), r);
  else
    fprintf('%s %d: wrong\n', func2str(fn), r);
    disp(v);
    disp(i);
  end
end
% The result keeps the zone, the display format and the categories with their flags.
z = datetime(2024, 1, [3 1 2], 'TimeZone', 'Asia/Shanghai', 'Format', 'yyyy/MM/dd HH:mm');
disp(char(max(z)));
disp(char(min(z, [], 'all')));
disp(max(duration(0, 0, [30 NaN 90 90], 'Format', 'm')));
q = categorical(["b" "a" "" "c"], ["a" "b" "c"], 'Ordinal', true, 'Protected', true);
m = max(q);
disp([isordinal(m) isprotected(m)]);
disp(categories(m)');
check_errors({
  'max(categorical(["b" "a"]))';
  'min(categorical(["b" "a"]), [], ''all'')';
  '[m, i] = max(categorical(["b" "a"], ''Protected'', true), [], 2)';
  'max(seconds([-5 5]), [], ''ComparisonMethod'', ''abs'')';
});
