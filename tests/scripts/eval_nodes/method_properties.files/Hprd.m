classdef Hprd < handle
  properties
    x = 1;
  end
  methods
    function r = getx(obj, t)
      r = obj.x + t;
    end
  end
end
