classdef Ov
    properties
        V = 0
    end
    methods
        function obj = Ov(v)
            obj.V = v;
        end
        % Inverted on purpose: a condition that skipped the method would show the plain result.
        function r = lt(a, b)
            disp('Ov.lt')
            r = value_of(a) > value_of(b);
        end
        function r = plus(a, b)
            r = Ov(value_of(a) + value_of(b) + 100);
        end
    end
end

function v = value_of(x)
    if isa(x, 'Ov')
        v = x.V;
    else
        v = x;
    end
end
