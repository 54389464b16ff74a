classdef Shape
    properties
        Label = 'none'
    end
    methods
        function obj = Shape(label)
            if nargin > 0
                obj.Label = label;
            end
        end
    end
end
