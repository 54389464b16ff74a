classdef Acc
    properties
        V = 0
    end
    methods
        function obj = Acc(v)
            obj.V = v;
        end
        % Adds ten times the operand: a loop that skipped the method would show the plain sum.
        function r = plus(a, b)
            r = Acc(a.V + 10 * b);
        end
        function r = lt(a, b)
            r = a.V > b;
        end
    end
end
