classdef Bm
  methods
    function r = getpm(obj, t)
      r = obj.pm + t;
    end
    function r = getsecret(obj, t)
      r = obj.secret + t;
    end
    function r = getinner(obj, t)
      r = obj.inner + t;
    end
  end
  methods (Access = private)
    function r = pm(obj)
      r = 500;
    end
  end
end
