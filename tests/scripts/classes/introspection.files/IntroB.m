classdef IntroB < IntroA
    properties
        Pb = 4
    end
    methods
        function obj = IntroB()
        end
        function r = bPub(obj)
            r = obj.Pb;
        end
    end
    methods (Access = private)
        function r = bPriv(obj)
            r = obj.Pb;
        end
    end
end
