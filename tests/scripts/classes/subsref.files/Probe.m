classdef Probe < handle
    % Tells what a call handed it.
    properties
        Calls = 0
    end
    methods
        function v = subsref(obj, varargin)
            obj.Calls = obj.Calls + 1;
            v = strjoin(cellfun(@(a) sprintf('%s%s', class(a), mat2str(size(a))), varargin, ...
                                'UniformOutput', false), ' ');
        end
    end
end
