function t = member_outcome(code, y, shown)
% What evaluating `code` (which reads y and sets r) gives: r's class, size and elements (the bits
% of a float), or the message of the error it raises. With `shown`, the code runs through evalc.
  try
    r = 0;
    k = 0;
    if shown
      evalc(code);
    else
      eval(code);
    end
    t = describe(r);
  catch err
    t = ['error: ' err];
  end
end

function t = describe(r)
  t = [class(r) ' ' mat2str(size(r))];
  if isfloat(r) && ~isempty(r)
    t = [t ' ' strjoin(cellstr(num2hex(real(r(:)))), ',')];
    if ~isreal(r), t = [t ' i' strjoin(cellstr(num2hex(imag(r(:)))), ',')]; end
  elseif isnumeric(r) || islogical(r) || ischar(r)
    t = [t ' ' mat2str(r)];
  elseif isstring(r)
    t = [t ' ' strjoin(cellstr(r), '|')];
  elseif iscell(r)
    for i = 1:numel(r), t = [t ' {' describe(r{i}) '}']; end
  elseif isstruct(r)
    f = fieldnames(r);
    for i = 1:numel(r)
      for j = 1:numel(f), t = [t ' ' f{j} '=' describe(r(i).(f{j}))]; end
    end
  elseif isa(r, 'function_handle')
    t = [t ' ' func2str(r)];
  elseif isa(r, 'Shared')
    t = [t ' ' r.b];
  end
end
