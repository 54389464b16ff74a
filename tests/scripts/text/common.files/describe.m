function d = describe(v)
% Class, size and contents of a value in one line: char as byte codes (padding and NUL bytes
% show), strings quoted, cells element by element, numbers with their imaginary parts.
s = size(v);
d = [class(v) ' ' sprintf('%d', s(1))];
for k = 2:numel(s)
  d = [d sprintf('x%d', s(k))];
end
parts = '';
if ischar(v)
  codes = double(v);
  for k = 1:numel(codes)
    parts = [parts sprintf(' %d', codes(k))];
  end
elseif isa(v, 'string')
  for k = 1:numel(v)
    parts = [parts ' "' char(v(k)) '"'];
  end
elseif iscell(v)
  for k = 1:numel(v)
    parts = [parts ' {' describe(v{k}) '}'];
  end
elseif isreal(v)
  w = double(v);
  for k = 1:numel(w)
    parts = [parts sprintf(' %g', w(k))];
  end
else
  % sprintf shows the real part; the real part of v*(-i) is the imaginary part of v.
  for k = 1:numel(v)
    parts = [parts ' ' sprintf('%g', v(k)) '|' sprintf('%g', v(k) * -1i) 'i'];
  end
end
d = [d ' [' parts ' ]'];
end
