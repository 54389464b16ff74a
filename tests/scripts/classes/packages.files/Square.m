classdef Square < geo.Shape
    properties
        Side = 1
    end
    methods
        function obj = Square(side)
            obj@geo.Shape('square');
            obj.Side = side;
        end
    end
end
