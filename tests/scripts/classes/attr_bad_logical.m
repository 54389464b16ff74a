% A logical attribute takes true or false only.
x = AttrE;
