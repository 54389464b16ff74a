% max and min along dimensions 1 to 3, one output and with positions (along the dimension and
% linear), against an element-by-element reference: NaN with either flag, signed zeros, infinities,
% ties, integers at their limits, single, logical and complex values under each comparison
% method; slice lengths around the lanes of the scans, row counts around the vector width and
% the runs the threads share, column counts around four, and arrays large enough for the
% threads to split their slices or their columns.
v = mod((1:2000) * 7, 23) - 11;
long = reshape(v(1:65 * 8), 65, 8);
long(:, 2) = NaN;
long(:, 3) = -Inf;
long(40, 4) = NaN;
long(:, 5) = 0;
long(10:2:end, 5) = -0;
long(64, 6) = 100;
long(65, 7) = 100;
long(1, 8) = NaN;
ties = mod(reshape(1:70000, 70, 1000) * 13, 5);
ties(3, 500:501) = NaN;
ties(5, :) = NaN;
ties(7, 999) = 9;
tall = mod(reshape(1:80000, 40000, 2) * 11, 7) - 3;
tall(17, 2) = NaN;
tall(33:40, 1) = 50;
tall(33:40, 2) = 50;
ops = {
  'double with NaN and zeros', [NaN 1 -0 0 Inf; 0 -0 NaN -Inf 3; NaN NaN NaN NaN NaN; 2 2 -0 0 -Inf; -1 1 -1 1 NaN];
  'slices of 63 to 65', {long(1:63, :), long(1:64, :), long};
  'rows 1 to 19, columns 1 to 9', {reshape(v(1:17 * 9), 17, 9), reshape(v(1:24), 3, 8), reshape(v(1:25), 5, 5), ...
                                   reshape(v(1:26), 2, 13), reshape(v(1:19), 19, 1), reshape(v(1:9), 1, 9)};
  'row ties, NaN rows', {ties};
  'two long columns', {tall};
  'three dimensions', {reshape(v(1:7 * 9 * 6), 7, 9, 6), reshape([v(1:700) NaN v(701:1499)], 3, 100, 5)};
  'int8', int8([-128 127 -127 0; 127 -128 5 -5; 1 -1 -128 127]);
  'uint8 and uint64', {uint8([0 255 7; 255 0 7]), uint64([18446744073709551615 0 5; 1 18446744073709551615 5])};
  'int32 and int64', {int32([-2147483648 2147483647 3; 2147483647 -2147483648 -3]), int64([-5 5 7; 7 -7 -5])};
  'single', single([NaN 1 -0 0; 0 -0 NaN -Inf; 3 3 Inf NaN]);
  'logical', [true false true; false false true; true true false];
  'complex', [3+4i, NaN, 5, -5; 4+3i, 1i, -3-4i, 1+NaN*1i; -4-3i, -1i, 5i, 2];
  'complex single', single([3+4i, 1, -1; -3+4i, 1i, -1i]);
};
flags = {'omitnan', 'includenan'};
for k = 1:size(ops, 1)
  list = ops{k, 2};
  if ~iscell(list)
    list = {list};
  end
  bad = '';
  for q = 1:numel(list)
    X = list{q};
    methods = {'auto', 'abs'};
    if ~isreal(X)
      methods = {'auto', 'abs', 'real'};
    end
    % The large arrays along the rows only, where the threads split them.
    big = numel(X) > 20000;
    dims = 1:ndims(X);
    if big
      dims = 2;
    end
    for dim = dims
      for kind = [1 -1]
        fn = @max;
        if kind < 0
          fn = @min;
        end
        for g = 1:2
          for e = 1:numel(methods)
            me = methods{e};
            if big && strcmp(me, 'abs')
              continue
            end
            [wm, wi, wl] = best_along(X, dim, kind, flags{g}, me);
            m1 = fn(X, [], dim, flags{g}, 'ComparisonMethod', me);
            [m, i] = fn(X, [], dim, flags{g}, 'ComparisonMethod', me);
            [~, l] = fn(X, [], dim, flags{g}, 'linear', 'ComparisonMethod', me);
            if ~(same_bits(m1, wm) && same_bits(m, wm) && same_bits(i, wi) && same_bits(l, wl))
              bad = [bad sprintf(' %s(%d) dim %d %s %s', func2str(fn), q, dim, flags{g}, me)];
            end
          end
        end
      end
    end
  end
  if isempty(bad)
    fprintf('%s: ok\n', ops{k, 1});
  else
    fprintf('%s: wrong at%s\n', ops{k, 1}, bad);
  end
end
