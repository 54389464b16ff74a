classdef Noisy < handle
    properties
        Name = ''
    end
    methods
        function obj = Noisy(n)
            obj.Name = n;
        end
        function delete(obj)
            fprintf('delete %s\n', obj.Name);
        end
    end
end
