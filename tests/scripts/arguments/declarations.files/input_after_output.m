function r = input_after_output(x)
  arguments (Output)
    r
  end
  arguments
    x
  end
  r = x;
end
