function check_errors(calls)
% Runs each call text and prints its error message in brackets (a trailing blank shows), or that
% it gave none.
  for k = 1:numel(calls)
    try
      eval([calls{k} ';']);
      fprintf('%s: no error\n', calls{k});
    catch err
      fprintf('%s: [%s]\n', calls{k}, err);
    end
  end
end
