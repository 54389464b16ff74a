% A failing validator, not caught: the argument's position and the validator's message in one
% report, located at the function line and at the call.
x = 1;
scaled_sum(x, -2)
