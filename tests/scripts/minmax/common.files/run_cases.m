function run_cases(fn, cases)
% Runs each row {input, options, expected m, expected i} of cases through [m, i] = fn(input,
% options{:}) and prints one line per row: ok, or what differs. Values agree when class, size,
% sparsity and every element agree, NaN matching NaN and zeros matching in sign.
  for k = 1:size(cases, 1)
    a = cases{k, 1};
    opts = cases{k, 2};
    [m, i] = fn(a, opts{:});
    what = '';
    if ~same(m, cases{k, 3})
      what = [what ' value'];
    end
    if ~same(i, cases{k, 4})
      what = [what ' index'];
    end
    if isempty(what)
      fprintf('%s %d: ok\n', func2str(fn), k);
    else
      fprintf('%s %d: wrong%s\n', func2str(fn), k, what);
      disp(m);
      disp(i);
    end
  end
end

function t = same(x, y)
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
