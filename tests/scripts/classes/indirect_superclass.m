% Only direct superclass constructors may be called.
x = Indirect();
