function [Y, Z] = difference_equation(b, a, X, zi, dim)
% filter written out along dim, sample by sample: the sum starts at 0, takes b(1) x(n), then
% lag by lag the b term and the a term; it is divided by a(1) and added to the sample's start,
% 0 plus the initial state zi(n) for the first samples (zi empty: none; L-1 values: one state
% for every signal; otherwise a column of L-1 states per signal). Z: the final states, state s
% the sum of the lags beyond the last sample that reach it, divided by a(1), plus the initial
% state the signal did not reach.
  d = size(X);
  order = [dim, setdiff(1:max(ndims(X), dim), dim)];
  P = permute(X, order);
  len = size(P, 1);
  S = reshape(P, len, []);
  Y = S;
  L = max(numel(b), numel(a));
  Z = zeros(L - 1, size(S, 2), 'like', S);
  if ~isempty(zi)
    if numel(zi) == L - 1
      zi = repmat(zi(:), 1, size(S, 2));
    else
      zi = reshape(zi, L - 1, []);
    end
  end
  for c = 1:size(S, 2)
    x = S(:, c);
    y = x;
    for n = 1:len
      s = 0;
      for k = 1:min(n, L)
        if k <= numel(b)
          s = s + b(k) * x(n - k + 1);
        end
        if k >= 2 && k <= numel(a)
          s = s - a(k) * y(n - k + 1);
        end
      end
      start = 0;
      if n < L && ~isempty(zi)
        start = 0 + zi(n, c);
      end
      y(n) = s / a(1) + start;
    end
    Y(:, c) = y;
    for s = 1:L - 1
      acc = 0;
      for t = s:min(L - 1, len + s - 1)
        k = len + s - t;
        if t < numel(b)
          acc = acc + b(t + 1) * x(k);
        end
        if t < numel(a)
          acc = acc - a(t + 1) * y(k);
        end
      end
      Z(s, c) = acc / a(1);
      if s + len <= L - 1 && ~isempty(zi)
        Z(s, c) = Z(s, c) + zi(s + len, c);
      end
    end
  end
  Y = ipermute(reshape(Y, size(P)), order);
  rest = size(P);
  Z = reshape(Z, [L - 1, rest(2:end), 1]);
end
