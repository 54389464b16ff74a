classdef DynH < handle
    properties
        a = 10;
        b = 20;
        s = struct('x', 30);
    end
end
