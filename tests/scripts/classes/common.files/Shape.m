classdef (Abstract) Shape
    methods (Abstract)
        a = area(obj)
    end
end
