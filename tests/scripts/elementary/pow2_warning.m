% pow2 with a complex operand ignores the imaginary parts and warns once per call, before its
% other checks.
y = pow2(1+2i, 3);
z = pow2(3, single(2+5i));
try
  pow2(1+2i, int8(1));
catch e
end
disp([double(y) double(z)])
disp(class(z))
disp(e)
