classdef Consts
    properties (Constant)
        Base = 10
        Twice = Consts.Base * 2
    end
    properties
        V = Consts.Twice + 1
    end
end
