classdef BadDefault
  properties
    P (1,1) = [1 2]
  end
end
