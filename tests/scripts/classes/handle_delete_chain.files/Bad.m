classdef Bad < handle
    properties
        V = 3
    end
    methods
        function delete(obj)
            error('cannot release');
        end
    end
end
