classdef Plain
    properties
        A = 1
    end
end
