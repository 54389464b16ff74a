function show_errors(failing)
% Calls each case (a function handle without inputs) and prints the error it raises.
for k = 1:numel(failing)
  try
    failing{k}();
    fprintf('%s: no error\n', func2str(failing{k}));
  catch err
    fprintf('%s: ', func2str(failing{k}));
    disp(err);
  end
end
end
