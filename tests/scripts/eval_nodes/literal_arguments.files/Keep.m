classdef Keep
    properties
        V = 0
    end
    methods
        function obj = Keep(v)
            obj.V = v;
        end
        % Keeps its second argument as it is.
        function r = max(a, b)
            r = Keep(b);
        end
    end
end
