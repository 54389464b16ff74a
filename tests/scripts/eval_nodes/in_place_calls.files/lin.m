function r = lin(x, m, c)
  r = m * x + c;
end
