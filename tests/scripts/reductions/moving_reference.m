% The nine moving-window builtins against a window-by-window loop (naive_moving) over data whose
% magnitudes spread over six decades, so any change in the order of a window's additions (a
% running sum, a pairwise sum) shows; with and without NaN, for every window form, endpoint mode
% and NaN flag, in double, single, complex and integer classes. Lines long enough for the runs of
% windows computed side by side and for the ranked window of long medians are included.
rng(7);
base = randn(1, 30) .* 10 .^ randi([-3 3], 1, 30);
holes = base;
holes([5 6 7 20 26 28]) = NaN;
windows = {5.5, [0 3], [7 9], [0 200]};
modes = {'shrink', 'discard', 'fill'};
groups = {
  {'sum', 'prod', 'mean', 'var', 'std', 'max', 'min', 'median', 'mad'}, {base, holes, single(base), single(holes)};
  {'sum', 'prod', 'mean', 'var', 'max', 'median'}, {complex(base, fliplr(base)), complex(holes, 1)};
  {'sum', 'mean', 'max', 'min', 'median', 'mad'}, {int16(base), uint8(abs(base))};
};
wrong = 0;
checked = 0;
for g = 1:size(groups, 1)
  ops = groups{g, 1};
  data = groups{g, 2};
  for d = 1:numel(data)
    x = data{d};
    for o = 1:numel(ops)
      f = str2func(['mov' ops{o}]);
      for k = 1:numel(windows)
        win = windows{k};
        if isscalar(win)
          t = floor(win);
          if t == win && mod(t, 2) == 0
            kb = t / 2;
            kf = t / 2 - 1;
          else
            kb = floor(t / 2);
            kf = kb;
          end
        else
          kb = win(1);
          kf = win(2);
        end
        for m = 1:numel(modes)
          for omit = [false true]
            flag = 'includenan';
            if omit
              flag = 'omitnan';
            end
            want = naive_moving(ops{o}, x, kb, kf, modes{m}, omit, 0);
            got = f(x, win, flag, 'Endpoints', modes{m});
            checked = checked + 1;
            if ~strcmp(class(got), class(want)) || ~isequal(size(got), size(want)) || ~isequaln(got, want)
              wrong = wrong + 1;
              fprintf('mov%s(data %d of group %d, [%d %d], %s, %s): wrong\n', ops{o}, d, g, kb, kf, flag, modes{m});
            end
          end
        end
      end
    end
  end
end
fprintf('%d window cases, %d wrong\n', checked, wrong);

% Weight 1, and the defaults (movmax and movmin omit NaN unless told).
cases = {
  'movvar(holes, 5, 1, ''omitnan'')', naive_moving('var', holes, 2, 2, 'shrink', true, 1);
  'movstd(single(base), [3 1], 1)', naive_moving('std', single(base), 3, 1, 'shrink', false, 1);
  'movmax(holes, 4)', naive_moving('max', holes, 2, 1, 'shrink', true, 0);
  'movmin(holes, 4, ''Endpoints'', ''fill'')', naive_moving('min', holes, 2, 1, 'fill', true, 0);
  'movmean(holes, 4)', naive_moving('mean', holes, 2, 1, 'shrink', false, 0);
};
check_cases(cases);

% Long windows: the ranked window of movmedian against full sorts.
long = randn(1, 3000);
long(randi(3000, 1, 40)) = NaN;
% Many equal elements; + 0 turns the negative zeros positive, whose place among zeros is open.
ties = round(long * 3) + 0;
cases = {
  'movmedian(long, 2001, ''omitnan'')', naive_moving('median', long, 1000, 1000, 'shrink', true, 0);
  'movmedian(long, [1500 1499], ''omitnan'', ''Endpoints'', ''fill'')', naive_moving('median', long, 1500, 1499, 'fill', true, 0);
  'movmedian(int8(long * 40), [1200 0])', naive_moving('median', int8(long * 40), 1200, 0, 'shrink', false, 0);
  'movmedian(ties, 1025, ''omitnan'')', naive_moving('median', ties, 512, 512, 'shrink', true, 0);
};
check_cases(cases);

% Lines along other dimensions: each row or page is the line.
M = reshape([base base], 4, 5, 3);
rows = zeros(4, 5, 3);
pages = zeros(4, 5, 3);
for i = 1:4
  for p = 1:3
    rows(i, :, p) = naive_moving('sum', M(i, :, p), 1, 1, 'shrink', false, 0);
  end
  for j = 1:5
    pages(i, j, :) = naive_moving('median', squeeze(M(i, j, :))', 0, 1, 'shrink', false, 0);
  end
end
cases = {
  'movsum(M, 3, 2)', rows;
  'movmedian(M, [0 1], 3)', pages;
  'movmax(M(:, :, 1).'', 2)', movmax(M(:, :, 1), 2, 2).';
  'movmean(M(1, 1, :), 2)', reshape(naive_moving('mean', squeeze(M(1, 1, :))', 1, 0, 'shrink', false, 0), 1, 1, 3);
};
check_cases(cases);
