classdef Loud
  properties
    V = 0
  end
  methods
    function obj = Loud(v)
      disp('constructing');
      obj.V = v;
    end
  end
end
