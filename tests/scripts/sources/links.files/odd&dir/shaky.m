function y = shaky(x)
  y = x + no_such_helper;
end
