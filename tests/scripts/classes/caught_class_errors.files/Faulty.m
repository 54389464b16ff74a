classdef Faulty
    properties
        V (1,1) double = 0
        W = 1
    end
    properties (Dependent)
        G
    end
    methods
        function obj = Faulty(x)
            if nargin > 0 && x < 0
                error(sprintf('constructor refused %d', x));
            end
        end
        function obj = set.W(obj, v)
            if v > 10
                error('W too large');
            end
            obj.W = v;
        end
        function v = get.G(obj)
            error('G cannot be read');
        end
        function fail(obj)
            error('method failed');
        end
        function r = noresult(obj)
        end
        function r = plus(a, b)
            error('no adding');
        end
        function r = checked(obj, n)
            arguments
                obj
                n (1,1) double
            end
            r = n;
        end
    end
    methods (Static)
        function r = make_bad()
            error('static failed');
        end
    end
end
