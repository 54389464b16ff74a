% break leaves the innermost loop, continue starts its next pass.
for k = 1:10
  if k == 2, continue, end
  if k == 4, break, end
  disp(k)
end
k
n = 0;
while 1
  n = n + 1;
  if n < 3, continue, end
  break
end
n
for i = 1:2
  for j = 1:3
    if j == 2, break, end
    disp([i j])
  end
end
for k = [1 2 3]
  if k == 2, break, end
end
k
