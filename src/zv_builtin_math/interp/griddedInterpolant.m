classdef griddedInterpolant < handle
    % griddedInterpolant 网格数据插值。
    %   F = griddedInterpolant(grid, values, method, extrapolation) 在网格 grid（网格向量的元胞，
    %   一维时也可为向量）上以采样值 values 构造插值对象。method 默认为 'linear'，
    %   extrapolation 默认为实际采用的 method。
    %
    %   F(xq) 在一维网格的查询点 xq 处求值，结果与 xq 同形；F(xq, yq, ...) 在各维坐标数组
    %   给出的散点处求值；F(P) 在矩阵 P 的各行给出的点处求值；F({xg, yg, ...}) 在查询向量
    %   张成的网格上求值。
    %
    %   GridVectors、Values、Method 和 ExtrapolationMethod 可以重新赋值，新值与构造时一样
    %   经过检查；检查失败时对象保持原样。

    % Progress code and derived facts of the back end: written by it alone.
    properties (SetAccess = private, Hidden)
        state = 0
        cache = {int64(0), int64(zeros(1, 0)), int64(0), int64(0), int64(zeros(1, 0)), int64(0), int8(3), int8(3)}
    end
    properties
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

        function v = subsref(obj, varargin)
            n = numel(obj.GridVectors);
            if numel(varargin) == 1 && iscell(varargin{1})
                v = griddedInterpolant.evaluate(obj, varargin{1}, 3);
            elseif numel(varargin) == 1 && n == 1
                % One dimension: the query as a vector; a value vector gives the query's shape.
                q = varargin{1};
                v = griddedInterpolant.evaluate(obj, {q}, 3);
                if isvector(obj.Values)
                    v = reshape(v, size(q));
                end
            elseif numel(varargin) == 1 && (ndims(varargin{1}) ~= 2 || size(varargin{1}, 2) ~= n)
                % An array of points needs one column per grid dimension; the back end's text
                % for a wrong coordinate count names the dimensions.
                v = griddedInterpolant.evaluate(obj, cell(1, n + 1), 4);
            else
                v = griddedInterpolant.evaluate(obj, varargin, 4);
            end
        end

        function set.GridVectors(obj, grid)
            if ~iscell(grid)
                grid = {grid};
            end
            obj.replace(grid, 5);
        end

        function set.Values(obj, values)
            obj.replace(values, 6);
        end

        function set.Method(obj, method)
            obj.replace(method, 7);
        end

        function set.ExtrapolationMethod(obj, extrapolation)
            obj.replace(extrapolation, 8);
        end
    end
    methods (Access = private)
        % Stores one part through the back end and checks the whole again; a refused part leaves
        % the interpolant as it was (the old parts passed these checks, so they pass silently).
        function replace(obj, value, code)
            saved = {obj.GridVectors, obj.Values, obj.Method, obj.ExtrapolationMethod};
            message = builtin::griddedInterpolant(obj, value, code);
            if message == ""
                message = builtin::griddedInterpolant(obj, 9);
            end
            if message ~= ""
                for k = 1:4
                    restored = builtin::griddedInterpolant(obj, saved{k}, k + 4);
                end
                restored = builtin::griddedInterpolant(obj, 9);
                error(message);
            end
        end
    end
    methods (Static, Access = private)
        function check(message)
            if message ~= ""
                error(message);
            end
        end

        function v = evaluate(obj, query, code)
            try
                [v, message] = builtin::griddedInterpolant(obj, query, code);
            catch
                % A refused query leaves the result unset; the reason is the second output.
                [~, message] = builtin::griddedInterpolant(obj, query, code);
            end
            griddedInterpolant.check(message);
        end
    end
end
