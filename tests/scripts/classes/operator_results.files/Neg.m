classdef Neg
    methods
        function r = uminus(a)
            r = 5;
        end
        function r = plus(a, b)
            r = 7;
        end
    end
end
