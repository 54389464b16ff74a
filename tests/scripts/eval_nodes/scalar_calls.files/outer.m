function r = outer(x)
  r = 0;
  for k = 1:3
    r = helper(r) + x;
  end
end

function r = helper(x)
  r = x * 2;
end
