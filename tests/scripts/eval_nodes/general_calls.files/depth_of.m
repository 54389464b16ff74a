function k = depth_of(n)
  k = n;
end
