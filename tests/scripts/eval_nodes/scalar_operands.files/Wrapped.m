classdef Wrapped
    properties
        V = 0
    end
    methods
        function obj = Wrapped(v)
            obj.V = v;
        end
        % Results no plain operator gives: one that skipped the method would show.
        function r = plus(a, b)
            r = Wrapped(value_of(a) + value_of(b) + 100);
        end
        function r = lt(a, b)
            r = value_of(a) > value_of(b);
        end
    end
end

function v = value_of(x)
    if isa(x, 'Wrapped')
        v = x.V;
    else
        v = double(x);
    end
end
