function [a, b] = bump(a, b)
  % Changes its inputs: the caller's variables keep their values.
  a(end) = a(end) + 10;
  b = [b, a];
end
