classdef AfterReturn < Base0
    methods
        function obj = AfterReturn(x)
            if x
                return
            end
            obj = obj@Base0();
        end
    end
end
