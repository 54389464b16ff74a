classdef Scaled
  properties
    V = 0
  end
  methods
    function obj = Scaled(v)
      obj.V = v;
    end
    function r = mtimes(a, b)
      r = 1000 + double(a) * double(b);
    end
    function r = minus(a, b)
      r = 2000 + double(a) - double(b);
    end
    function r = abs(obj)
      r = obj.V * 10;
    end
    function r = double(obj)
      r = obj.V;
    end
  end
end
