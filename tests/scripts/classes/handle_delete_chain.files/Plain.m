classdef Plain < Res
end
