% Constant and Dependent in one properties block, whatever the value.
x = AttrB;
