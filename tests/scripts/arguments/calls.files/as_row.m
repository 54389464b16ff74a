function r = as_row(x)
  arguments
    x (1,:)
  end
  r = size(x);
end
