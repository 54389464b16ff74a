classdef ChildFaulty < Faulty
    methods
        function fail(obj)
            fail@Faulty(obj);
        end
    end
end
