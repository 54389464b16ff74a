classdef Shape
end
