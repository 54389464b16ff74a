function t = same_value(x, y)
% True when class, size, sparsity and every element agree, NaN matching NaN and zeros matching in
% sign, in the real and in the imaginary part; a complex value never matches a real one. Strings
% match byte for byte.
  t = strcmp(class(x), class(y)) && issparse(x) == issparse(y) && numel(size(x)) == numel(size(y));
  if ~t
    return
  end
  sx = size(x);
  sy = size(y);
  for d = 1:numel(sx)
    t = t && sx(d) == sy(d);
  end
  if ~t
    return
  end
  if strcmp(class(x), 'string')
    for k = 1:numel(x)
      t = t && strcmp(x(k), y(k));
    end
    return
  end
  t = isreal(x) == isreal(y);
  x = full(x);
  y = full(y);
  for k = 1:numel(x)
    t = t && same_scalar(real(x(k)), real(y(k))) && same_scalar(imag(x(k)), imag(y(k)));
  end
end

function t = same_scalar(a, b)
  if isnan(a) || isnan(b)
    t = isnan(a) && isnan(b);
  elseif a == 0 && b == 0
    t = (1 / double(a)) == (1 / double(b));
  else
    t = a == b;
  end
end
