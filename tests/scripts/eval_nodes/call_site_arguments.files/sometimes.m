function r = sometimes(k)
  if k == 1, fix = [7 8 9]; end
  if k == 3, fix = @(x) x + 100; end
  r = fix(2);
end
