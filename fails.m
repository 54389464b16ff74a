function fails(cases)
% Calls each function handle of the cell array, which must fail, and prints its message.
  for k = 1:numel(cases)
    try
      v = cases{k}();
      fprintf('%s -> no error\n', func2str(cases{k}));
    catch err
      fprintf('%s -> %s\n', func2str(cases{k}), err);
    end
  end
end
