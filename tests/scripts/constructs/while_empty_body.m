% A loop without a body still judges its condition on every pass.
while count_up(4), end
disp('counted')
while count_up(4); end
try
  while error('stop here'), end
  disp('not reached')
catch e
  disp(e)
end
x = 3;
while x > 5, end
disp(x)
