classdef BadPropSize
  properties
    P (2) = 1
  end
end
