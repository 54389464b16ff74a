classdef Base0
    properties
        B = 0
    end
end
