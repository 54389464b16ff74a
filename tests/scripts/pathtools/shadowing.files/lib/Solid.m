classdef Solid
end
