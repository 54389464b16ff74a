classdef Holder
    properties
        Name = 'p'
        Inner
    end
    methods
        function v = twice(obj, x)
            v = [obj.Name, ':', num2str(2 * x)];
        end
    end
end
