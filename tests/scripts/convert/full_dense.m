% full of a dense value returns it.
a = full([1 2; 3 4])
b = full(int8(3))
full()
