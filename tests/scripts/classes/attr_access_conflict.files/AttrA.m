classdef AttrA
    properties (GetAccess = private, Access = public)
        P
    end
end
