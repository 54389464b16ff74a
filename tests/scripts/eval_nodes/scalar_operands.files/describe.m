function t = describe(v)
  % Class, size and the bits of every element: -0 and NaN payloads are told apart.
  if isa(v, 'Wrapped')
    t = sprintf('Wrapped %s', num2hex(double(v.V)));
  elseif isnumeric(v) || islogical(v) || ischar(v)
    if isreal(v)
      bits = num2hex(double(v(:)));
    else
      bits = [num2hex(real(double(v(:)))); num2hex(imag(double(v(:))))];
    end
    t = sprintf('%s %s %s', class(v), mat2str(size(v)), strjoin(cellstr(bits), ','));
  else
    t = sprintf('%s %s', class(v), mat2str(size(v)));
  end
end
