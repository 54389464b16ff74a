function run_cases(fn, cases)
% Runs each row {input, options, expected m, expected i} of cases through [m, i] = fn(input,
% options{:}) and prints one line per row: ok, or what differs. Values agree when class, size,
% sparsity and every element agree, NaN matching NaN and zeros matching in sign.
  for k = 1:size(cases, 1)
    a = cases{k, 1};
    opts = cases{k, 2};
    [m, i] = fn(a, opts{:});
    what = '';
    if ~same_value(m, cases{k, 3})
      what = [what ' value'];
    end
    if ~same_value(i, cases{k, 4})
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
