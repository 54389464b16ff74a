classdef InIf < Base0
    methods
        function obj = InIf(x)
            if x
                obj = obj@Base0();
            end
        end
    end
end
