classdef SetNoOut
    properties
        A = 0
    end
    methods
        function set.A(obj, v)
        end
    end
end
