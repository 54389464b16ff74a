classdef Point
    properties
        X = 0
        Y = 0
    end
    properties (Constant)
        Origin = 42
    end
    methods
        function obj = Point(x, y)
            if nargin > 0
                obj.X = x;
                obj.Y = y;
            end
        end
        function d = norm2(obj)
            d = obj.X^2 + obj.Y^2;
        end
        function r = plus(a, b)
            r = Point(a.X + b.X, a.Y + b.Y);
        end
        function obj = moveBy(obj, dx)
            obj.X = obj.X + dx;
        end
    end
end
