classdef Sprinter < Runner
    methods
        function r = jump(obj)
            r = 'Sprinter.jump';
        end
    end
end
