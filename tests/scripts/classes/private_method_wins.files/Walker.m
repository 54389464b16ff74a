classdef Walker
    methods
        function r = run(obj)
            r = obj.step();
        end
    end
    methods (Access = private)
        function r = step(obj)
            r = 'Walker.step';
        end
    end
end
