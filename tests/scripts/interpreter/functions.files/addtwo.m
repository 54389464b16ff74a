function r = addtwo(a, b)
  r = a + b;
end
