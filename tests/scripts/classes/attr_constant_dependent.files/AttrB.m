classdef AttrB
    properties (Constant, Dependent = false)
        P = 1
    end
end
