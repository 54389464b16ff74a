classdef Res < handle
    properties
        Name = ''
    end
    properties (Constant)
        Kind = 'resource'
    end
    methods
        function obj = Res(n)
            if nargin > 0
                obj.Name = n;
            end
        end
        function delete(obj)
            fprintf('Res.delete %s\n', obj.Name);
        end
    end
end
