classdef griddedInterpolant < handle
    % griddedInterpolant 网格数据插值。
    %   F = griddedInterpolant(grid, values, method, extrapolation) 在网格 grid（网格向量的元胞，
    %   一维时也可为向量）上以采样值 values 构造插值对象。method 默认为 'linear'，
    %   extrapolation 默认为实际采用的 method。
    properties
        state = 0
        cache = {int64(0), int64(zeros(1, 0)), int64(0), int64(0), int64(zeros(1, 0)), int64(0), int8(3), int8(3)}
        GridVectors = {}
        Values = []
        Method = 'linear'
        ExtrapolationMethod = 'linear'
    end
    methods
        function obj = griddedInterpolant(grid, values, method, extrapolation)
            if nargin < 3
                method = 'linear';
            end
            if ~iscell(grid)
                grid = {grid};
            end
            griddedInterpolant.check(builtin::griddedInterpolant(obj, grid, 5));
            griddedInterpolant.check(builtin::griddedInterpolant(obj, values, 6));
            griddedInterpolant.check(builtin::griddedInterpolant(obj, method, 7));
            if nargin < 4
                extrapolation = obj.Method;
            end
            griddedInterpolant.check(builtin::griddedInterpolant(obj, extrapolation, 8));
            griddedInterpolant.check(builtin::griddedInterpolant(obj, 9));
        end
    end
    methods (Static, Access = private)
        function check(message)
            if message ~= ""
                error(message);
            end
        end
    end
end
