classdef DynP
    properties
        a = 1;
        b = 2;
        s = struct('x', 3, 'y', 4);
    end
end
