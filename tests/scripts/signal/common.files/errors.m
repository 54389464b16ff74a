function errors(cases)
% cases: rows of {label, function handle}; prints each call's error message.
  for i = 1:size(cases, 1)
    try
      feval(cases{i, 2});
      fprintf('%s: no error\n', cases{i, 1});
    catch e
      fprintf('%s: %s\n', cases{i, 1}, e);
    end
  end
end
