function attempt(label, f)
% Shows what f() returns, or the message of the error it raises.
  try
    show(label, f());
  catch err
    fprintf('%s: error: %s\n', label, err);
  end
end
