classdef AttrE
    properties (Access = 'protected')
        P = 1
    end
    methods (Static = yes)
        function f()
        end
    end
end
