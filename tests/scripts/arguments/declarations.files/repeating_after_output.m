function r = repeating_after_output(x)
  arguments (Output)
    r
  end
  arguments (Repeating)
    x
  end
  r = x;
end
