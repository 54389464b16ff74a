function set_in_caller(name, value)
% Gives the caller's variable a value, or clears it when none is given.
if nargin < 2
    evalin('caller', ['clear ' name]);
else
    assignin('caller', name, value);
end
end
