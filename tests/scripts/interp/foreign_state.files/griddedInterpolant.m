classdef griddedInterpolant < handle
    % An interpolant class of the back end's name whose state anyone may write.
    properties
        state = 0
        cache = {int64(0), int64(zeros(1, 0)), int64(0), int64(0), int64(zeros(1, 0)), int64(0), int8(3), int8(3)}
        GridVectors = {}
        Values = []
        Method = 'linear'
        ExtrapolationMethod = 'linear'
    end
end
