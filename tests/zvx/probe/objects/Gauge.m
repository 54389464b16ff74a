classdef Gauge < handle
    properties
        level = 1
    end
    properties (SetAccess = protected)
        locked = 7
    end
    properties (Access = private)
        secret = 3
    end
    properties (Dependent)
        twice
    end
    properties (Hidden)
        quiet = 0
    end
    methods
        function v = get.twice(obj)
            v = 2 * obj.level;
        end
    end
end
