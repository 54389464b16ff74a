function r = helper(x)
  r = x + 1000;
end
