% A subclass that leaves an inherited abstract method unimplemented lists it; an abstract class
% itself is refused with the one-line message.
c = Circle();
