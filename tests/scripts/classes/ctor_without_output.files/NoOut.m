classdef NoOut
    methods
        function NoOut(x)
        end
    end
end
