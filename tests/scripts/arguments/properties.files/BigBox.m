classdef BigBox < Box
end
