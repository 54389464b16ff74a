classdef FieldBase
    properties
        p = 1
    end
    properties (Hidden)
        h = 2
    end
    properties (Access = private)
        secret = 3
    end
end
