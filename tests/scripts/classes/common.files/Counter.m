classdef Counter < handle
    properties
        Count = 0
    end
    methods
        function inc(obj)
            obj.Count = obj.Count + 1;
        end
    end
end
