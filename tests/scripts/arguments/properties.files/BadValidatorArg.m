classdef BadValidatorArg
  properties
    P {must_be_below(P, Q)} = 1
  end
end
