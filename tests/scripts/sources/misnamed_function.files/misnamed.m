function y = other(x)
  y = x + 1;
end
