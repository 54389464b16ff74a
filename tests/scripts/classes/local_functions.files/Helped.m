classdef Helped
    properties
        A = scaled(1)
        B {checkedPositive} = 2
    end
    methods
        function r = viaLocal(obj)
            r = scaled(obj.A);
        end
        function r = chain(obj)
            r = outer(3);
        end
    end
end
function r = scaled(v)
    r = v * 10;
end
function r = outer(v)
    r = inner(v) + 1;
end
function r = inner(v)
    r = v * 2;
end
function checkedPositive(v)
    if v <= 0
        error('B must be positive');
    end
end
