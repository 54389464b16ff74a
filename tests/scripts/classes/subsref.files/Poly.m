classdef Poly
    % A polynomial that a call evaluates.
    properties
        Coefficients = []
    end
    methods
        function obj = Poly(c)
            obj.Coefficients = c;
        end
        function v = subsref(obj, varargin)
            if numel(varargin) ~= 1
                error(sprintf('Poly takes one point array, not %d', numel(varargin)));
            end
            v = polyval(obj.Coefficients, varargin{1});
        end
        function r = twice(obj, x)
            % The class's own methods index the object as an array.
            same = obj(1);
            r = 2 * polyval(same.Coefficients, x);
        end
    end
end
