% A superclass constructor call inside an if statement.
x = InIf(1);
