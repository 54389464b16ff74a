% no function here
x = [1 2 3 4
