classdef IntroH < handle
    properties
        X = 0
    end
    methods
        function bump(obj)
            obj.X = obj.X + 1;
        end
    end
end
