% A constructor must have an output.
n = NoOut(1);
