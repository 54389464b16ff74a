disp(1)
if true
  disp([1 2 3 4])
