% Access rules: a method reaches private members, a static method through the class name,
% a property with private SetAccess is readable, a private property is not.
a = Acc;
disp(a.reveal())
disp(Acc.twice(21))
disp(a.ReadOnly)
a.Secret
