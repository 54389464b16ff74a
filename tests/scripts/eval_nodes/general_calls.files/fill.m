function r = fill(n)
  % Stores into one target node at every depth of the recursion, the index made by a call.
  r = [];
  if n > 0
    r = fill(n - 1);
    r(depth_of(n)) = twice(n);
  end
end
