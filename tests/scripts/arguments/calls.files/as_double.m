function r = as_double(x)
  arguments
    x double
  end
  r = class(x);
end
