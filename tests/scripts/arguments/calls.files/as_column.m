function r = as_column(x)
  arguments
    x (:,1)
  end
  r = size(x);
end
