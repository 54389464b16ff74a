function r = output_default(x)
  arguments (Output)
    r = 1
  end
  r = x;
end
