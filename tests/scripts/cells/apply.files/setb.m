function r = setb(s)
% Changes its own copy of the argument only.
s.b = 2;
r = s.b;
end
