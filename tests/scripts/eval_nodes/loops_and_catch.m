for k = 1:3
  k
end
for k = 0x01s8:2, k, end
for k = 1:0, end
k
try
  qq
catch err
  err
end
[p, q] = 7
p
