% A superclass constructor result assigned to another variable.
x = OtherVar();
