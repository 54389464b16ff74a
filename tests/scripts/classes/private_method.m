% A private method cannot be called from a script.
a = Acc;
helper(a)
