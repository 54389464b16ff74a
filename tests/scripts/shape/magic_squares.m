% Magic squares of odd and doubly even order.
M3 = magic(3)
M4 = magic(4)
s = sum(magic(5))
magic(2)
