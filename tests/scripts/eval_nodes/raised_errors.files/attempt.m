function attempt(label, f)
  try
    f();
    fprintf('%-28s no error\n', label);
  catch e
    fprintf('%-28s [%s]\n', label, e);
  end
end
