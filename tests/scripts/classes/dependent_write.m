t = Temp;
t.Fahrenheit = 3;
