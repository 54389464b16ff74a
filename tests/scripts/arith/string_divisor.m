% The refusal of a string operand names the operator and the two classes in their order.
a = 1 ./ "a"
