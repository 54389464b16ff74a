classdef Jog
  methods
    function r = val(obj, x)
      r = -x;
    end
  end
end
