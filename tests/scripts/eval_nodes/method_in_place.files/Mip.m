classdef Mip
  properties
    x = 7;
  end
  methods
    function r = step(obj, t)
      r = t + 1;
    end
    function r = shadow(obj, t)
      obj = t * 2;
      r = obj + 1;
    end
    function r = late(obj, t)
      r = t + 1;
      if t > 5, r = obj; end
    end
    function r = counted(obj, t)
      r = nargin + t;
    end
    function r = unset(obj, t)
      if t > 0, r = t; end
    end
    function r = checked(obj, t)
      arguments
        obj
        t (1,1) int8
      end
      r = t + 1;
    end
    function r = outer(obj, t)
      r = inner_of(t);
    end
  end
  methods (Static)
    function r = second(a, b)
      r = b + 1;
    end
  end
  methods (Access = private)
    function r = secret(obj, t)
      r = t - 1;
    end
  end
end

function r = inner_of(t)
  r = t * 3;
end
