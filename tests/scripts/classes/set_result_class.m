% A set method must return an object of its own class.
b = BadSet;
b.A = 3;
