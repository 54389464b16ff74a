classdef SBase
    methods
        function r = foo(obj, x)
            r = x + 1;
        end
        function r = bar(obj)
            r = 'SBase.bar';
        end
        function r = baz(obj)
            r = 'SBase.baz';
        end
    end
    methods (Static)
        function r = stat(x)
            r = x * 10;
        end
    end
    methods (Access = private)
        function r = secret(obj)
            r = 0;
        end
    end
end
