function r = clearing(x)
% Clears every variable of the calling workspace, then gives its argument back.
evalin('caller', 'clear');
r = x;
end
