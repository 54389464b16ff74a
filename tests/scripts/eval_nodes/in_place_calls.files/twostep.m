function r = twostep(x)
  y = inc(x);
  r = inc(y);
end
