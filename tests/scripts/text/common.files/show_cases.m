function show_cases(cases)
% Runs each case and prints its call with the result: char matrices row by row in brackets
% (blanks show), strings and cells element by element, numbers to 17 digits; a failing case
% prints its message.
for k = 1:numel(cases)
  f = cases{k};
  try
    v = f();
    fprintf('%s -> %s\n', func2str(f), render(v));
  catch err
    fprintf('%s !! ', func2str(f));
    disp(err);
  end
end
end

function s = render(v)
d = size(v);
s = [class(v) ' ' sprintf('%d', d(1))];
for k = 2:numel(d)
  s = [s sprintf('x%d', d(k))];
end
if ischar(v)
  for r = 1:size(v, 1)
    s = [s ' [' v(r, :) ']'];
  end
elseif isa(v, 'string')
  for k = 1:numel(v)
    s = [s ' "' char(v(k)) '"'];
  end
elseif iscell(v)
  for k = 1:numel(v)
    s = [s ' {' render(v{k}) '}'];
  end
else
  w = double(v);
  for k = 1:numel(w)
    s = [s sprintf(' %.17g', w(k))];
  end
end
end
