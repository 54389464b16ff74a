% A for loop steps over the columns of its range value.
A = reshape(1:12, 3, 4);
for col = A
  col
end
for ch = 'ab'
  ch
end
for v = [10; 20]
  v
end
for z = zeros(0, 2)
  z
end
B = reshape(1:8, 2, 2, 2);
for p = B
  disp(p')
end
% Changing the range inside the body leaves the remaining steps alone.
r = [1 2 3];
for k = r
  r(3) = 99;
  disp(k)
end
for q = []
  disp('never')
end
q
try
  for c = {1, 2}, end
catch e
  disp(e)
end
try
  s.a = 1;
  for t = s, end
catch e
  disp(e)
end
