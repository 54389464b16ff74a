classdef hobj < handle
    properties
        v = 1
    end
end
