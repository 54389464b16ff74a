classdef FieldChild < FieldBase
    properties
        q = 4
    end
end
