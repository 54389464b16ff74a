function [r, h] = keeps(x)
  y = x * 2;
  z = y + 1;
  h = @() y + z;
  persistent last
  if isempty(last), last = 0; end
  r = last;
  last = z;
end
