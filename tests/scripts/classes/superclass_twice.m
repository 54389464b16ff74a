% A superclass constructor called twice.
t = Twice();
