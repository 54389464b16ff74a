% A class both Abstract and Sealed.
x = AttrC;
