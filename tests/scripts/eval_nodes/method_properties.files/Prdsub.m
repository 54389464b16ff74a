classdef Prdsub < Prd
  methods
    function r = subguarded(obj, t)
      r = obj.guarded + t;
    end
    function r = subhidden(obj, t)
      r = obj.hidden + t;
    end
  end
end
