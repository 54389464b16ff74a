function check_cases(cases)
% Evaluates the expression of each row {expression, expected value} of cases in the caller's
% workspace and prints one line per row: the expression and ok, or wrong with the value it gave.
% Values agree when class, size, sparsity, stored entries and every element agree, NaN matching
% NaN and zeros matching in sign.
  for k = 1:size(cases, 1)
    expr = cases{k, 1};
    got = evalin('caller', expr);
    if same(got, cases{k, 2})
      fprintf('%s: ok\n', expr);
    else
      fprintf('%s: wrong\n', expr);
      disp(got);
    end
  end
end

function t = same(x, y)
  t = strcmp(class(x), class(y)) && issparse(x) == issparse(y) && numel(size(x)) == numel(size(y));
  if ~t
    return
  end
  t = isequal(size(x), size(y));
  if t && issparse(x)
    t = nnz(x) == nnz(y);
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
