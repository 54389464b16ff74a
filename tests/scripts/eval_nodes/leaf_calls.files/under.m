function r = under(x)
  r = 3 \ x;
end
