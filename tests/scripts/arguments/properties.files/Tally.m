classdef Tally < handle
  properties
    Value (1,1) double = 0
  end
end
