% A value class set method must return the object.
x = SetNoOut;
