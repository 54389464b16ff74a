classdef Node < handle
    properties
        x = 1
    end
end
