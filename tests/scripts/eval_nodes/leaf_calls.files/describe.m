function t = describe(code, f, a, b)
% What evaluating `code` (which reads f, a and b and sets r) gives: the class and the bits of each
% element of r (of each cell's element for a cell), or the message of the error it raises.
  try
    r = 0;
    eval(code);
    t = value_text(r);
  catch err
    t = ['error: ' err];
  end
end

function t = value_text(r)
  t = class(r);
  if iscell(r)
    parts = cellfun(@value_text, r, 'UniformOutput', false);
    t = [t mat2str(size(r)) ' {' strjoin(parts(:)', '; ') '}'];
  elseif isfloat(r) && ~isempty(r)
    t = [t ' ' strjoin(cellstr(num2hex(real(r(:)))), ',')];
    if ~isreal(r), t = [t ' i' strjoin(cellstr(num2hex(imag(r(:)))), ',')]; end
  elseif isnumeric(r) || islogical(r) || ischar(r)
    t = [t ' ' mat2str(r)];
  elseif isobject(r)
    t = [t ' ' mat2str(double(r))];
  else
    t = [t ' ' mat2str(size(r))];
  end
end
