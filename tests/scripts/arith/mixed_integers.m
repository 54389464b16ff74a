% Integers pair only with their own type, double, char and logical.
try
  a = int8(1) - int16(1);
catch
  disp('int8 - int16 refused')
end
try
  b = single(1) .* int8(1);
catch
  disp('single .* int8 refused')
end
try
  c = (1 + 1i) ./ uint8(1);
catch
  disp('complex ./ uint8 refused')
end
try
  d = 1 ./ "a";
catch
  disp('string refused')
end
ok = int8(4) ./ 'a'
e = rdivide(int8(1), int16(1))
