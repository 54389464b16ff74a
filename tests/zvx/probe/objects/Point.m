classdef Point
    properties
        x = 0
        y = 0
    end
end
