classdef SubRes < Res
    properties
        Extra = 1
    end
    methods
        function obj = SubRes(n)
            obj@Res(n);
        end
        function delete(obj)
            fprintf('SubRes.delete %s\n', obj.Name);
        end
    end
end
