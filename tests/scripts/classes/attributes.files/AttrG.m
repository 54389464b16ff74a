classdef AttrG
    properties (Constant = false, Dependent)
        P
    end
end
