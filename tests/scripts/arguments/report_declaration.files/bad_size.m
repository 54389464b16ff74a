function r = bad_size(x)
  arguments
    x (1)
  end
  r = x;
end
