classdef Sealed
    % A subsref that only the class reaches: callers index the object as an array.
    properties
        Tag = 'sealed'
    end
    methods (Access = private)
        function v = subsref(obj, varargin)
            v = 'private subsref';
        end
    end
end
