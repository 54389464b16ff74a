function s = clears_in_loop(n)
  s = 0;
  for i = 1:n
    clear functions
    s = s + i;
  end
end
