function Y = difference_equation(b, a, X, zi, dim)
% filter written out along dim, sample by sample: the sum starts at 0, takes b(1) x(n), then
% lag by lag the b term and the a term; it is divided by a(1) and added to the sample's start,
% 0 plus the initial state zi(n) for the first samples (zi empty: none).
  d = size(X);
  order = [dim, setdiff(1:max(ndims(X), dim), dim)];
  P = permute(X, order);
  len = size(P, 1);
  S = reshape(P, len, []);
  Y = S;
  L = max(numel(b), numel(a));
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
        start = 0 + zi(n);
      end
      y(n) = s / a(1) + start;
    end
    Y(:, c) = y;
  end
  Y = ipermute(reshape(Y, size(P)), order);
end
