classdef BadAccessor
    properties
        A
    end
    methods (Access = private)
        function v = get.A(obj)
            v = 1;
        end
    end
end
