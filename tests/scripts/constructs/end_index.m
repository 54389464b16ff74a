% end stands for the last index of the dimension it is in (or of all
% remaining dimensions when it is in the last index).
A = magic(4);
A(end, 1)
A(2, end)
A(end)
A(end - 1, end - 2)
A(end, :)
B = reshape(1:24, 2, 3, 4);
B(end, end, end)
B(1, end)
B(end)
B(2, end, 1)
B(1, 2, end - 1)
v = 1:5;
v(end - (0:2))
v([1 end])
v(end + 1) = 6;
v
