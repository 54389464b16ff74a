classdef Mipsub < Mip
  methods
    function r = step(obj, t)
      r = t + 100;
    end
  end
end
