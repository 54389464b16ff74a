classdef Counter < handle
  properties
    n = 0;
  end
  methods
    function bump(obj, k)
      obj.n = obj.n + k;
    end
    function r = total(obj)
      r = obj.n;
    end
  end
end
