% Get and set methods and a Dependent property.
t = Temp;
t.Celsius = 100;
disp(t.Fahrenheit)
t.Celsius = -40;
disp(t.Fahrenheit)
t.Celsius = -300;
