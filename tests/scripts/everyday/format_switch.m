x = pi
format long
x
format short
x
format long g
x
format short
