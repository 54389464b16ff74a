function r = zeroin()
  r = 5;
  r = r * 2;
end
