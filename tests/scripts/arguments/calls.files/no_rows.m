function r = no_rows(x)
  arguments
    x (0,:)
  end
  r = size(x);
end
