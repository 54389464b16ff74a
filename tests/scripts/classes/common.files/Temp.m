classdef Temp
    properties
        Celsius = 0
    end
    properties (Dependent)
        Fahrenheit
    end
    methods
        function v = get.Fahrenheit(obj)
            v = obj.Celsius * 9 / 5 + 32;
        end
        function obj = set.Celsius(obj, v)
            if v < -273.15
                error('below absolute zero');
            end
            obj.Celsius = v;
        end
    end
end
