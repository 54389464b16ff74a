function refusals(calls, name)
% Calls gallery with each argument list (after name, when given) and prints the first argument
% with the message it raised, or "accepted".
  for k = 1:numel(calls)
    args = calls{k};
    if nargin > 1
      args = [{name}, args];
    end
    try
      gallery(args{:});
      text = 'accepted';
    catch err
      text = err;
    end
    label = 'N';
    if ischar(args{1}) && size(args{1}, 1) <= 1
      label = args{1};
    end
    fprintf('%s: %s\n', label, text);
  end
end
