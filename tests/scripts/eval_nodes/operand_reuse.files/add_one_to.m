function r = add_one_to(v)
  v = v + 1;
  r = v;
end
