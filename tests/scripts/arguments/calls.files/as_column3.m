function r = as_column3(x)
  arguments
    x (3,:)
  end
  r = x;
end
