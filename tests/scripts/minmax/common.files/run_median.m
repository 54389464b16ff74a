function run_median(name, cases)
% Runs each row {A, options, expected} of cases through median(A, options{:}) and prints one line
% per row: ok, or wrong with the value computed (see same_value).
  for k = 1:size(cases, 1)
    opts = cases{k, 2};
    m = median(cases{k, 1}, opts{:});
    if same_value(m, cases{k, 3})
      fprintf('%s %d: ok\n', name, k);
    else
      fprintf('%s %d: wrong (%s)\n', name, k, class(m));
      disp(m);
    end
  end
end
