classdef Bare < Base
    methods
        function obj = Bare(n)
            obj@Base(n);
        end
    end
end
