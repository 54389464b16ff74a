function r = outputs_only(a, b)
  arguments (Output)
    r
  end
  r = a + b;
end
