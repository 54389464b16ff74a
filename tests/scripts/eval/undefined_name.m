a = 1;
qq
b = 2
