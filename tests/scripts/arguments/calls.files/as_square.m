function r = as_square(x)
  arguments
    x (3,3)
  end
  r = x;
end
