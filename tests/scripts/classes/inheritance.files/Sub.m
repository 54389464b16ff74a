classdef Sub < Base
    properties
        Level = 0
    end
    methods
        function obj = Sub(n, l)
            obj = obj@Base(n);
            obj.Level = l;
        end
        function s = describe(obj)
            s = [describe@Base(obj) ' sub'];
        end
    end
end
