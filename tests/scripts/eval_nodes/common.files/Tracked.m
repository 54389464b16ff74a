classdef Tracked < handle
    properties
        Name = ''
    end
    methods
        function obj = Tracked(n)
            obj.Name = n;
        end
        function delete(obj)
            fprintf('delete %s\n', obj.Name);
        end
    end
end
