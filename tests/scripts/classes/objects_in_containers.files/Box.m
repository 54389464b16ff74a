classdef Box
    properties
        Meta = struct('a', 1)
        Items = [1 2 3]
    end
end
