function describe_cases(cases)
% Prints each case (a function handle without inputs) and its result as describe shows it.
for k = 1:numel(cases)
  fprintf('%s -> %s\n', func2str(cases{k}), describe(cases{k}()));
end
end
