function d = describe(v)
% Class, size and contents of a value in one line: char as byte codes (padding and NUL bytes
% show), strings quoted, cells element by element, numbers with their imaginary parts.
d = [class(v) ' ' sprintf('%dx', size(v))];
d = d(1:end-1);
if ischar(v)
  d = [d ' [' sprintf(' %d', double(v)) ' ]'];
elseif isa(v, 'string')
  parts = '';
  for k = 1:numel(v)
    parts = [parts ' "' char(v(k)) '"'];
  end
  d = [d ' [' parts ' ]'];
elseif iscell(v)
  parts = '';
  for k = 1:numel(v)
    parts = [parts ' {' describe(v{k}) '}'];
  end
  d = [d ' [' parts ' ]'];
elseif isreal(v)
  d = [d ' [' sprintf(' %g', double(v)) ' ]'];
else
  % sprintf shows the real part; the real part of v*(-i) is the imaginary part of v.
  parts = '';
  for k = 1:numel(v)
    parts = [parts ' ' sprintf('%g', v(k)) '|' sprintf('%g', v(k) * -1i) 'i'];
  end
  d = [d ' [' parts ' ]'];
end
end
