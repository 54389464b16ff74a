function r = callsg()
  a = ga();
  b = gb();
  r = a * 10 + b;
end
