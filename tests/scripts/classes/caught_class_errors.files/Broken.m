classdef Broken
    properties
        P = undefined_default_maker(1)
    end
end
