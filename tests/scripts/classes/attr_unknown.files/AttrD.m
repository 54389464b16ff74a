classdef (Enumeration) AttrD
end
