function r = outer(x)
  r = helper(x) + 1;
  return
end
function y = helper(x)
  y = x * 3;
end
