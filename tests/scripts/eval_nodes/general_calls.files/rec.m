function s = rec(a)
  s.a = a;
  s.b = -a;
end
