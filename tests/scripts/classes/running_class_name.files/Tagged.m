classdef Tagged
    methods
        function n = whose(obj)
            n = mfilename('class');
        end
        function n = file(obj)
            n = mfilename;
        end
    end
    methods (Static)
        function n = shared()
            n = mfilename('class');
        end
    end
end
