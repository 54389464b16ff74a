function r = ticks(x)
  persistent n
  if isempty(n), n = 0; end
  n = n + x;
  r = n;
end
