function out = remember(x)
% Keeps every value it is given; with no input, gives them back.
persistent kept
if nargin == 0
    out = kept;
    kept = [];
else
    kept(end + 1) = x;
end
end
