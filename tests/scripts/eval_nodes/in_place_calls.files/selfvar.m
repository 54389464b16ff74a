function r = selfvar(x)
  twice = x;
  r = twice(1);
end
