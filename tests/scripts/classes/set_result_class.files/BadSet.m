classdef BadSet
    properties
        A = 0
    end
    methods
        function obj = set.A(obj, v)
            obj = v;
        end
    end
end
