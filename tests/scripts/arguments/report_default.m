% A default expression that fails reports its own error once, at the expression.
late_default(1)
