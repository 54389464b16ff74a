function run_pairs(fn, cases)
% Runs each row {A, B, options, expected} of cases through fn(A, B, options{:}) and prints one
% line per row: ok, or wrong with the value computed.
  for k = 1:size(cases, 1)
    opts = cases{k, 3};
    r = fn(cases{k, 1}, cases{k, 2}, opts{:});
    if same_value(r, cases{k, 4})
      fprintf('%s %d: ok\n', func2str(fn), k);
    else
      fprintf('%s %d: wrong (%s)\n', func2str(fn), k, class(r));
      disp(r);
    end
  end
end
