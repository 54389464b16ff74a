function r = as_scalar(x)
  arguments
    x (1,1)
  end
  r = class(x);
end
