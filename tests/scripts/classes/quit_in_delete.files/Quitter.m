classdef Quitter < handle
    properties
        Tag = ''
    end
    methods
        function obj = Quitter(tag)
            obj.Tag = tag;
        end
        function delete(obj)
            disp(['delete ' obj.Tag])
            quit
        end
    end
end
