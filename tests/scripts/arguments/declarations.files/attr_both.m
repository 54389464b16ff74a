function r = attr_both(x)
  arguments (Input, Output)
    x
  end
  r = x;
end
