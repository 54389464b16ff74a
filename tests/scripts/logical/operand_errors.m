% Operands that the logical operators refuse.
try
  a = (1 + 2i) & 1;
catch
  disp('complex refused')
end
try
  b = [1 2 3] | [1 2];
catch
  disp('sizes refused')
end
c = xor(1, 2, 3)
