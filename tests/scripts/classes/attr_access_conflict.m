% Access after GetAccess in one properties block.
x = AttrA;
