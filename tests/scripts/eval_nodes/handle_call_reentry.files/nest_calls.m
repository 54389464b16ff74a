function r = nest_calls(n)
  % The call h(...) is reached again from inside itself, through the anonymous function arrayfun
  % calls, while the outer call is still under way.
  h = @arrayfun;
  if n == 0
    r = 0;
    return;
  end
  r = h(@(k) nest_calls(n - 1) + k, 1:2);
  r = sum(r);
end
