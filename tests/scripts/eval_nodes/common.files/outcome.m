function t = outcome(code, x, y)
% What evaluating `code` (which reads x and y and sets r) gives: the class and the bits of each
% element of r, or the message of the error it raises.
  try
    r = 0;
    k = 0;
    eval(code);
    t = class(r);
    if isfloat(r) && ~isempty(r)
      t = [t ' ' strjoin(cellstr(num2hex(real(r(:)))), ',')];
      if ~isreal(r), t = [t ' i' strjoin(cellstr(num2hex(imag(r(:)))), ',')]; end
    elseif isnumeric(r) || islogical(r) || ischar(r)
      t = [t ' ' mat2str(r)];
    else
      t = [t ' ' mat2str(size(r))];
    end
  catch err
    t = ['error: ' err];
  end
end
