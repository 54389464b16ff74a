classdef Cyc
    properties (Constant)
        A = Cyc.B + 1
        B = Cyc.A + 1
    end
end
