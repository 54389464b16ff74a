classdef Bare
    properties
        P = 1
    end
end
