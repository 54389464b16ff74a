classdef IntroD < IntroB & IntroA
    properties (SetAccess = private)
        Pd = 5
    end
    properties (GetAccess = private)
        PdNoGet = 6
    end
    methods (Hidden)
        function obj = IntroD()
        end
    end
    methods
        function r = dPub(obj)
            r = obj.Pd;
        end
    end
end
