function r = bad_default_size(a, b)
  arguments
    a
    b (1,1) = [1 2]
  end
  r = b;
end
