function r = repeating_output(x)
  arguments (Output, Repeating)
    r
  end
  r = x;
end
