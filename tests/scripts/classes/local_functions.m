% The local functions of a class file are called from its methods and from its default
% expressions and property validators while the class is defined, and they call one another.
h = Helped;
disp(h.A)
disp(h.B)
disp(h.viaLocal())
disp(h.chain())
