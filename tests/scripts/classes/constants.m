% Constant defaults may read other constants through the class name, and ordinary defaults may
% read constants; constants that depend on each other in a cycle are refused.
disp(Consts.Twice)
c = Consts;
disp(c.V)
Cyc.A
