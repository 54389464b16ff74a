function r = as_two_by_three(x)
  arguments
    x (2,3)
  end
  r = size(x);
end
