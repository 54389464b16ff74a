classdef Runner < Walker
    methods
        function r = step(obj)
            r = 'Runner.step';
        end
        function r = hop(obj)
            r = obj.jump();
        end
        function r = jump(obj)
            r = 'Runner.jump';
        end
    end
end
