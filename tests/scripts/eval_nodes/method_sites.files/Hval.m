classdef Hval < handle
  methods
    function r = val(obj, x)
      r = 2 * x;
    end
  end
end
