function r = as_pages(x)
  arguments
    x (:,:,:)
  end
  r = size(x);
end
