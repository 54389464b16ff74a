classdef Acc
    properties (Access = private)
        Secret = 7
    end
    properties (SetAccess = private)
        ReadOnly = 1
    end
    methods
        function v = reveal(obj)
            v = obj.Secret + helper(obj);
        end
    end
    methods (Access = private)
        function v = helper(obj)
            v = 100;
        end
    end
    methods (Static)
        function r = twice(x)
            r = 2 * x;
        end
    end
end
