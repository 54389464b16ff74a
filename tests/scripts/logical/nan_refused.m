% NaN has no truth value: every logical operator refuses it, on either side, whatever the other
% operand holds.
try
  a = NaN & 0;
catch
  disp('and refused NaN')
end
try
  b = 1 | NaN;
catch
  disp('or refused NaN')
end
try
  c = xor([0 1], [NaN NaN]);
catch
  disp('xor refused NaN')
end
d = NaN & zeros(0, 3)
e = ~[1 NaN 0]
