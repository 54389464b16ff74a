% Large arrays are shared among threads, small ones are not: one element past each loop
% threshold the values are those of the same function over the array without that element
% (and of the element alone).
% Each function with the thresholds of its loops: libm rules, arithmetic rules, copying rules
% (abs of a complex element is a libm call).
fns = {@sin, @exp, @log, @cot, @log1p, @expm1, @sinh, @log2, @asinh, @sqrt, @rad2deg, @abs, @real, @imag};
limits = {[100 2000], [100 2000], [100 2000], [100 2000], [100 2000], [100 2000], [100 2000], [100 2000], ...
          [100 2000], [2000 524288], [2000 524288], [2000 2097152], [65536 2097152], [65536 2097152]};
n = 2097153;
% Real operands stay inside every real domain, so that each part takes the same route.
x = sin(1:n) * 3 + 3.5;
xc = sin(1:n) * 3 + 1i * cos(1:n);
operands = {x, xc, single(x)};
for k = 1:numel(fns)
  f = fns{k};
  for j = 1:3
    for t = limits{k}
      a = operands{j}(1:t + 1);
      y = f(a);
      z = [f(a(1:t)) f(a(t + 1))];
      bad = sum(y ~= z & ~(isnan(y) & isnan(z)));
      if bad > 0
        fprintf('%s of operand %d differs past %d elements: %d\n', func2str(f), j, t, bad);
      end
    end
  end
end
% Sparse inputs: the stored entries of a pattern-keeping result and every position of a filled
% one are those of the dense function, whether the columns are shared among threads or not.
for s = [1 2 20 21 100 101]
  x = sin(1:100 * s) * 3 + 3.5;
  x(1:3:end) = 0;
  X = reshape(x, 100, s);
  sparse_fns = {@sin, @cos, @log, @abs, @sec};
  for j = 1:numel(sparse_fns)
    g = sparse_fns{j};
    d = sum(sum(full(g(sparse(X))) ~= g(X) & ~(isnan(g(X)))));
    if d > 0
      fprintf('sparse %s differs at %d columns: %d\n', func2str(g), s, d);
    end
  end
end
disp('done');
