classdef Point
    properties
        x = 1
    end
end
