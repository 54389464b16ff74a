classdef BadValidator
  properties
    P {must_be_below(3, 4)} = 1
  end
end
