classdef Other
    methods
        function r = foo(obj)
            r = 1;
        end
    end
end
