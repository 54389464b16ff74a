function r = endless(n)
  % Recursion past the limit, with a local at each level.
  level = n;
  r = endless(level + 1);
end
