classdef Twice < Base0
    methods
        function obj = Twice()
            obj = obj@Base0();
            obj = obj@Base0();
        end
    end
end
