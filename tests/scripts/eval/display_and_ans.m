x = 5
x = 5;
3 + 4
ans
