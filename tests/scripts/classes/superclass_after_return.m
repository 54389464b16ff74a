% A superclass constructor call after a return.
x = AfterReturn(1);
