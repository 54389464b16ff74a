function check(code)
% Evaluates code and prints it with its result's class, size and values (char rows between
% bars), or with the message it raises.
  try
    v = eval(code);
  catch err
    fprintf('%s -> ', code);
    disp(err);
    return
  end
  sz = '';
  dims = size(v);
  for k = 1:numel(dims)
    sz = [sz sprintf('%dx', dims(k))];
  end
  if ischar(v)
    s = '';
    for r = 1:size(v, 1)
      s = [s '|' v(r, :)];
    end
    fprintf('%s -> char %s %s|\n', code, sz(1:end-1), s);
  elseif isnumeric(v) || islogical(v)
    fprintf('%s -> %s %s %s\n', code, class(v), sz(1:end-1), mat2str(double(v(:)'), 17));
  else
    fprintf('%s -> %s %s\n', code, class(v), sz(1:end-1));
  end
end
