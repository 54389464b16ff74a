classdef Scaled
  properties
    V = 0
  end
  methods
    function obj = Scaled(v)
      obj.V = v;
    end
    function r = abs(obj)
      r = obj.V * 10;
    end
    function r = mod(obj, m)
      r = obj.V + m * 100;
    end
  end
end
