function t = same_bits(x, y)
% Same class and size, and every element the same bits (real and imaginary parts apart).
  t = strcmp(class(x), class(y)) && isequal(size(x), size(y));
  if ~t || isempty(x)
    return
  end
  x = x(:);
  y = y(:);
  if isfloat(x)
    w = 'uint64';
    if isa(x, 'single')
      w = 'uint32';
    end
    t = isequal(typecast(real(x), w), typecast(real(y), w)) && isequal(typecast(imag(x), w), typecast(imag(y), w));
  else
    t = isequal(x, y);
  end
end
