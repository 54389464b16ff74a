% max and min over all elements of long vectors (the lane-wise and the threaded scans): the
% first best element wins, its index is the first, NaN is omitted or wins, -0 and 0 and equal
% magnitudes keep the first, and sentinel-like values (all -Inf, all zeros under 'abs') still
% give the first element. The best element sits at the first, a middle and the last position,
% for lengths on both sides of the thresholds of the scans.
lengths = [5 63 64 65 1000 262144 262145 1000003];
for n = lengths
  for at = unique([1 floor(n / 2) + 1 n])
    % The equal (or equivalent) competitor after the best; none when the best is last.
    later = min(at + 1, n);
    base = -ones(n, 1);
    rows = {};
    x = base; x(later) = 5; x(at) = 5;
    rows(end + 1, :) = {@max, x, {}, 5, at};
    x = base; x(later) = 0; x(at) = -0;
    rows(end + 1, :) = {@max, x, {}, -0, at};
    x = -base; x(later) = -0; x(at) = 0;
    rows(end + 1, :) = {@min, x, {}, 0, at};
    x = base; x(later) = 5; x(at) = -5;
    rows(end + 1, :) = {@max, x, {'ComparisonMethod', 'abs'}, -5, at};
    x = NaN(n, 1); x(at) = 2; x(n) = 3 * (at ~= n) + 2 * (at == n);
    rows(end + 1, :) = {@max, x, {}, max(2, x(n)), at + (x(n) > 2) * (n - at)};
    x = base; x(at) = NaN; x(n) = NaN;
    rows(end + 1, :) = {@min, x, {'includenan'}, NaN, at};
    x = -Inf(n, 1); x(1:at - 1) = NaN;
    rows(end + 1, :) = {@max, x, {}, -Inf, at};
    x = zeros(n, 1); x(1:at - 1) = NaN; x(at) = -0;
    rows(end + 1, :) = {@min, x, {'ComparisonMethod', 'abs'}, -0, at};
    x = NaN(n, 1);
    rows(end + 1, :) = {@min, x, {}, NaN, 1};
    x = single(base); x(later) = 7; x(at) = 7;
    rows(end + 1, :) = {@max, x, {}, single(7), at};
    x = int8(base); x(later) = 127; x(at) = -128;
    rows(end + 1, :) = {@max, x, {'ComparisonMethod', 'abs'}, int8(-128), at};
    x = uint16(ones(n, 1) * 9); x(later) = 3; x(at) = 3;
    rows(end + 1, :) = {@min, x, {}, uint16(3), at};
    x = false(n, 1); x(later) = true; x(at) = true;
    rows(end + 1, :) = {@max, x, {}, true, at};
    bad = 0;
    for r = 1:size(rows, 1)
      fn = rows{r, 1};
      opts = rows{r, 3};
      [m, i] = fn(rows{r, 2}, [], 'all', opts{:});
      m1 = fn(rows{r, 2}, [], 'all', opts{:});
      if ~same_value(m, rows{r, 4}) || ~same_value(m1, rows{r, 4}) || ~isequal(i, rows{r, 5})
        bad = bad + 1;
        fprintf('wrong: n %d at %d row %d\n', n, at, r);
        disp([double(m) double(m1) i]);
      end
    end
    fprintf('n %d at %d: %d wrong\n', n, at, bad);
  end
end
