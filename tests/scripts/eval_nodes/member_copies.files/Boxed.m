classdef Boxed
  properties
    b = 4
  end
end
