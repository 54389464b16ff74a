function r = usesub(x)
  t = half(x);
  r = t + 1;
end

function h = half(x)
  h = x / 2;
end
