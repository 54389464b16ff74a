x = 1;
break
y = 2
