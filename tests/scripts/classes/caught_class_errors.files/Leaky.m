classdef Leaky < handle
    methods
        function delete(obj)
            error('cleanup failed');
        end
    end
end
