function failing()
  x = 1;
  y = undefined_thing + x;
end
