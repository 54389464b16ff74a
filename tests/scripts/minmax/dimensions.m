% max and min along a dimension, over all elements and with linear indices: matrices and
% 3-d arrays, dimensions of length 1 and beyond the array, empty inputs, and the serial and
% parallel paths (1000 and 1001 elements) against a plain loop.
A = [1 2 3 4; 5 6 7 99; 8 9 10 11];
M = [16 2 3 13; 5 11 10 8; 9 7 6 12; 4 14 15 1];
B = reshape(1:6000, 30, 40, 5);
cases = {
  A, {[], 2, 'linear'}, [4; 99; 11], [10; 11; 12];
  A, {[], 2}, [4; 99; 11], [4; 4; 4];
  A, {}, [8 9 10 99], [3 3 3 2];
  A, {[], 1, 'l'}, [8 9 10 99], [3 6 9 11];
  A, {[], 'linear'}, [8 9 10 99], [3 6 9 11];
  A, {[], 'all'}, 99, 11;
  A, {[], 'a', 'linear'}, 99, 11;
  [1 2; 3 4], {[], 3}, [1 2; 3 4], ones(2);
  [1 2; 3 4], {[], true}, [3 4], [2 2];
  [7; 3], {[], 2}, [7; 3], [1; 1];
  [7; 3], {[], 2, 'linear'}, [7; 3], [1; 2];
  zeros(0, 3), {}, zeros(0, 3), zeros(0, 3);
  zeros(3, 0), {[], 1}, zeros(3, 0), zeros(3, 0);
  zeros(0, 3), {[], 'all'}, zeros(0, 3), zeros(0, 3);
  reshape([4 9 2 9 1 1 9 0], 2, 2, 2), {[], 'all'}, 9, 2;
  reshape([4 9 2 9 1 1 9 0], 1, 1, 8), {}, 9, 2;
  reshape([4 9 2 9 1 1 9 0], 2, 2, 2), {[], 3}, reshape([4 9 9 9], 2, 2), reshape([1 1 2 1], 2, 2);
  [NaN 1; NaN NaN; 2 NaN], {}, [2 1], [3 1];
  [NaN 1; NaN NaN; 2 NaN], {[], 'includenan'}, [NaN NaN], [1 2];
};
run_cases(@max, cases);
cases_min = {
  M, {[], 'all'}, 1, 16;
  M, {[], 2}, [2; 5; 6; 1], [2; 1; 3; 4];
  M, {[], 1, 'linear'}, [4 2 3 1], [4 5 9 16];
};
run_cases(@min, cases_min);
[m, i] = max(B, [], 2);
disp(size(m));
disp([m(1) i(1) m(30) m(end) i(end)]);
% Reference results from a loop over every slice, for sizes on both sides of 1000 elements.
sizes = {[10 10 10], [7 11 13], [1 1001], [1001 1], [9 3 37]};
for s = 1:numel(sizes)
  d = sizes{s};
  n = prod(d);
  X = zeros(d);
  v = 0;
  for k = 1:n
    v = v + 17;
    if v >= 61
      v = v - 61;
    end
    X(k) = v;
  end
  X(5) = NaN;
  for dim = 1:numel(d)
    r = d;
    r(dim) = 1;
    inner = prod(d(1:dim-1));
    len = d(dim);
    outer = n / (inner * len);
    wm = zeros(r);
    wi = zeros(r);
    wl = zeros(r);
    for o = 0:outer-1
      for k = 0:inner-1
        best = NaN;
        at = 1;
        for j = 0:len-1
          v = X(o * inner * len + j * inner + k + 1);
          if isnan(best) && ~isnan(v) || v < best
            best = v;
            at = j + 1;
          end
        end
        wm(o * inner + k + 1) = best;
        wi(o * inner + k + 1) = at;
        wl(o * inner + k + 1) = o * inner * len + (at - 1) * inner + k + 1;
      end
    end
    run_cases(@min, {X, {[], dim}, wm, wi; X, {[], dim, 'linear'}, wm, wl});
  end
end
