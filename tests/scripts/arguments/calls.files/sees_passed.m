function r = sees_passed(x)
  arguments
    x double {show_class}
  end
  r = class(x);
end
