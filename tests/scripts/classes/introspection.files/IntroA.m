classdef IntroA
    properties
        Pa = 1
    end
    properties (Hidden)
        PaHidden = 2
    end
    properties (Access = private)
        PaPriv = 3
    end
    methods
        function r = aPub(obj)
            r = obj.Pa;
        end
    end
    methods (Access = protected)
        function r = aProt(obj)
            r = obj.Pa;
        end
    end
    methods (Hidden)
        function r = aHidden(obj)
            r = obj.Pa;
        end
    end
end
