function varargout = maybe(x)
% One result when x is nonzero, none otherwise.
if x
    varargout{1} = x;
end
end
