function r = inner()
  r = 99;
end
