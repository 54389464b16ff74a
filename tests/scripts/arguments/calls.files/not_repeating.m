function r = not_repeating(x)
  arguments (Repeating = false)
    x int8
  end
  r = class(x);
end
