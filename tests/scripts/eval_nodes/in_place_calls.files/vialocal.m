function r = vialocal(x)
  y = twice(x);
  r = y + 1;
end

function r = twice(x)
  r = 3 * x;
end
