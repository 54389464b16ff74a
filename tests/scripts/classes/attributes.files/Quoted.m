classdef (Hidden) Quoted
    properties (Access = 'protected')
        P = 1
    end
    methods
        function v = peek(obj)
            v = obj.P;
        end
    end
end
