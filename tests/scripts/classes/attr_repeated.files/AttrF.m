classdef (Hidden, Hidden) AttrF
end
