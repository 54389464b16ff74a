classdef Indirect < Mid
    methods
        function obj = Indirect()
            obj = obj@Base0();
        end
    end
end
