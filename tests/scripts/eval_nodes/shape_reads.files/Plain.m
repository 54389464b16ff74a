classdef Plain
  properties
    V = 0
  end
end
