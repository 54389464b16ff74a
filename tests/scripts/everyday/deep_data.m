% Values nested 100000 deep are released without running out of stack: when cleared, when
% replaced, and when the run ends holding them.
c = {};
for i = 1:1e5, c = {c}; end
clear('c')
disp('cell cleared')
s.a = 1;
for i = 1:1e5, t = s; clear s; s.a = t; end
s = 0;
disp('struct replaced')
o = [];
for i = 1:1e5, o = chain_link(o); end
clear o
disp('objects cleared')
h = {};
for i = 1:1e5, h = {1, h, 'x'}; end
disp(numel(h))
