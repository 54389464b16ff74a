classdef OtherVar < Base0
    methods
        function obj = OtherVar()
            o2 = obj@Base0();
        end
    end
end
