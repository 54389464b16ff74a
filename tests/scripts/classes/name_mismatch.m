% The class in Wrong.m is named Other.
w = Wrong();
