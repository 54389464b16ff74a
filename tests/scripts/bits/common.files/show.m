function show(label, y)
% Prints a result exactly: its class, complexity, sparsity, size and every element to 17 digits
% (a sparse value also with its count of stored entries), real and imaginary parts apart. NaN
% prints without a sign: the sign bit of a NaN carries nothing.
  sz = size(y);
  d = '';
  for k = 1:numel(sz)
    d = [d sprintf('%dx', sz(k))];
  end
  kind = class(y);
  if issparse(y)
    kind = sprintf('sparse %s nnz=%d', kind, nnz(y));
    y = full(y);
  end
  if isreal(y)
    fprintf('%s: %s %s:%s\n', label, kind, d(1:end-1), digits(y));
  else
    fprintf('%s: complex %s %s:%s |%s\n', label, kind, d(1:end-1), digits(real(y)), digits(imag(y)));
  end
end

function s = digits(x)
  x(isnan(x)) = NaN;
  s = ' ';
  for k = 1:numel(x)
    if k == 1
      s = sprintf(' %.17g', x(k));
    else
      s = [s sprintf(' %.17g', x(k))];
    end
  end
end
