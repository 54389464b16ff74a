% A class attribute that is not supported.
x = AttrD;
