function r = ratio(a, b)
  r = a / b - b \ a;
end
