classdef Implicit < Base
    properties
        Extra = 5
    end
    methods
        function obj = Implicit()
            obj.Extra = 6;
        end
    end
end
