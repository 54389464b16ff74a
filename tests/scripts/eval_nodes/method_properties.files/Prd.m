classdef Prd
  properties
    x = 3;
    g = 5;
  end
  properties (Dependent)
    dep
    bare
  end
  properties (Access = private)
    hidden = 11;
  end
  properties (Access = protected)
    guarded = 13;
  end
  properties (Constant)
    k = 17;
  end
  methods
    function r = getx(obj, t)
      r = obj.x + t;
    end
    function r = both(obj, t)
      x = t * 2;
      if t > 0
        r = obj.x * x - obj.g;
      else
        r = x - obj.x;
      end
    end
    function r = getg(obj, t)
      r = obj.g + t;
    end
    function v = get.g(obj)
      v = 100;
    end
    function v = get.dep(obj)
      v = obj.x * 2;
    end
    function r = getdep(obj, t)
      r = obj.dep + t;
    end
    function r = getbare(obj, t)
      r = obj.bare + t;
    end
    function r = gethidden(obj, t)
      r = obj.hidden + t;
    end
    function r = getguarded(obj, t)
      r = obj.guarded + t;
    end
    function r = getk(obj, t)
      r = obj.k + t;
    end
    function r = shadowed(obj, t)
      obj = t;
      r = obj + 1;
    end
  end
end
