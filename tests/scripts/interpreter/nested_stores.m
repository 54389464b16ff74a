% Stores into an element of a container (c{k}(j) = v, s.f(j) = v), with end, leave copies alone.
c = {[1 2 3], 'ab'};
d = c;
k = 1;
c{k}(2) = 20;
c{1}(end+1) = 4;
c{1}
d{1}
s.v = [1 2];
t = s;
s.v(end+1) = 3;
s.v(1) = 9
t.v
c{2}(1) = 'X';
c{2}
