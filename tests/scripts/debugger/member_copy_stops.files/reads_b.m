q.b = [1 2 3];
for k = 1:4
  y = q.b;
  z = q.b.';
end
