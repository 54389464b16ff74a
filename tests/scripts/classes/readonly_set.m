% SetAccess = private refuses an assignment from outside.
a = Acc;
a.ReadOnly = 2;
