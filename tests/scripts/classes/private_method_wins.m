% A private method of the calling class wins over the subclass's method of the same name; a
% public one is overridden as usual.
r = Runner;
disp(r.run())
disp(r.step())
s = Sprinter;
disp(s.hop())
