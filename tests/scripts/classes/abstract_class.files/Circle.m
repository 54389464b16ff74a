classdef Circle < Shape
    properties
        R = 1
    end
end
