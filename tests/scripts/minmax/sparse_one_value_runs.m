% max and min of sparse matrices large enough to be cut into runs against one value: a half of
% the columns whose every entry loses to the value, one column holding every entry, NaN among
% the entries, 0 and -0 as the value on either side, with and without 'includenan'. Each result
% must equal the same call on full() and store what it holds apart from zeros.
[j, i] = meshgrid(1:3000, 1:300);
i = i(:); j = j(:);
v = mod(i + j, 4) + 1;
v(j <= 1500) = -v(j <= 1500);
v(mod(i + 2 * j, 9) == 0) = NaN;
halves = sparse(i + mod(j, 100), j, v, 400, 3000);
k = (1:1e6)';
w = mod(k, 5) - 2;
w(mod(k, 11) == 0) = NaN;
one_column = sparse(k, 2 * ones(1e6, 1), w, 1e6, 3);
losers = sparse(i + mod(j, 100), j, -abs(v), 400, 3000);
operands = {halves, one_column, losers};
fs = {@max, @min};
options = {{}, {'includenan'}};
for a = 1:numel(operands)
  S = operands{a};
  for b = 1:2
    f = fs{b};
    for value = [0, -0]
      for c = 1:2
        o = options{c};
        R = f(S, value, o{:});
        L = f(value, S, o{:});
        F = f(full(S), value, o{:});
        same = issparse(R) && issparse(L) && isequaln(full(R), F) && isequaln(full(L), F) && nnz(L) == nnz(F);
        fprintf('%d %s %d %d: %d %d\n', a, func2str(f), double(1 / value > 0), numel(o), double(same), nnz(R));
      end
    end
  end
end
