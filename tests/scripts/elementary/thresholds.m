% Large arrays are shared among threads, small ones are not: on both sides of every loop
% threshold the values are those of the same function applied to 100-element pieces.
fns = {@sin, @exp, @log, @sqrt, @abs, @cot, @rad2deg, @real, @imag, @log1p, @expm1, @sinh, @log2, @asinh};
sizes = [100 101 2000 2001 9999 10000];
for s = sizes
  % Real operands stay inside every real domain, so that each piece takes the same route.
  x = sin(1:s) * 3 + 3.5;
  xc = sin(1:s) * 3 + 1i * cos(1:s);
  for k = 1:numel(fns)
    f = fns{k};
    bad = 0;
    operands = {x, xc, single(x)};
    for j = 1:3
      a = operands{j};
      y = f(a);
      for first = 1:100:s
        last = first + 99;
        if last > s
          last = s;
        end
        piece = f(a(first:last));
        bad = bad + sum(y(first:last) ~= piece & ~(isnan(y(first:last)) & isnan(piece)));
      end
    end
    if bad > 0
      fprintf('%s differs at %d elements: %d\n', func2str(f), s, bad);
    end
  end
end
% Sparse inputs: the stored entries of a pattern-keeping result and every position of a filled
% one are those of the dense function.
for s = [1 2 100 101]
  x = sin(1:100 * s) * 3 + 3.5;
  x(1:3:end) = 0;
  X = reshape(x, 100, s);
  sparse_fns = {@sin, @cos, @log, @abs, @sec};
  for j = 1:numel(sparse_fns)
    g = sparse_fns{j};
    d = sum(sum(full(g(sparse(X))) ~= g(X) & ~(isnan(g(X)))));
    if d > 0
      fprintf('sparse %s differs at %d elements: %d\n', func2str(g), s, d);
    end
  end
end
disp('done');
