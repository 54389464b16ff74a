function r = helper(x)
  r = 100 + x;
end
