function r = as_matrix(x)
  arguments
    x (:,:)
  end
  r = size(x);
end
