classdef Base
    properties
        Name = ''
    end
    methods
        function obj = Base(n)
            if nargin > 0
                obj.Name = n;
            else
                obj.Name = 'unnamed';
            end
        end
        function s = describe(obj)
            s = ['base ' obj.Name];
        end
    end
end
