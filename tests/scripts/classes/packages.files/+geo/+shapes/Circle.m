classdef Circle
    properties
        R = 1
    end
    properties (Constant)
        Unit = 'cm'
    end
    methods
        function obj = Circle(r)
            if nargin > 0
                obj.R = r;
            end
        end
        function a = area(obj)
            a = 3 * obj.R^2;
        end
    end
    methods (Static)
        function c = unitCircle()
            c = geo.shapes.Circle(1);
        end
        function v = twice(x)
            v = 2 * x;
        end
    end
end
