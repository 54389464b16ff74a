function r = deep(n)
  r = deep(n + 1);
end
