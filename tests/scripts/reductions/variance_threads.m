% Above 1000 elements the slices of var are shared among threads; at 1000 and below one thread
% does them. Each slice's result matches the same slice reduced on its own, exactly, for every
% branch (weights, NaN words, complex data, strided slices, the mean beside the variance).
for n = [1000 1001]
  x = reshape(sin(1:n) * 1e3, [], 7 * (n == 1001) + 8 * (n == 1000));
  x(3, 2) = NaN;
  x(5, 4) = Inf;
  z = complex(x, reshape(cos(1:n), size(x)));
  w = 1 + mod(1:size(x, 1), 3);
  cols = size(x, 2);
  [v, m] = var(x, w);
  [vo, mo] = var(x, w, 1, 'omitnan');
  [vz, mz] = var(z, 1);
  vzo = var(z, w', 1, 'omitnan');
  vs = var(single(x), 0, 1, 'omitnan');
  [vd, md] = var(x);
  vdo = var(x, 1, 1, 'omitnan');
  ok = true;
  for c = 1:cols
    [vc, mc] = var(x(:, c), w);
    ok = ok && isequaln(v(c), vc) && isequaln(m(c), mc);
    [vc, mc] = var(x(:, c), w, 1, 'omitnan');
    ok = ok && isequaln(vo(c), vc) && isequaln(mo(c), mc);
    [vc, mc] = var(z(:, c), 1);
    ok = ok && isequaln(vz(c), vc) && isequaln(mz(c), mc);
    ok = ok && isequaln(vzo(c), var(z(:, c), w', 1, 'omitnan'));
    ok = ok && isequaln(vs(c), var(single(x(:, c)), 0, 1, 'omitnan'));
    [vc, mc] = var(x(:, c));
    ok = ok && isequaln(vd(c), vc) && isequaln(md(c), mc);
    ok = ok && isequaln(vdo(c), var(x(:, c), 1, 1, 'omitnan'));
  end
  fprintf('%d columns of %d: %d\n', cols, n, double(ok));
  % Along the second dimension the slices are rows at a stride.
  r = var(x, 0, 2);
  ok = true;
  for k = 1:size(x, 1)
    ok = ok && isequaln(r(k), var(x(k, :)));
  end
  fprintf('rows of %d: %d\n', n, double(ok));
end
% std takes its square roots in parallel above 1000 results.
y = reshape(cos(1:4004), 2, 2002);
fprintf('std of 2002 columns: %d\n', double(isequal(std(y), sqrt(var(y)))));
fprintf('std of 1000 columns: %d\n', double(isequal(std(y(:, 1:1000)), sqrt(var(y(:, 1:1000))))));
