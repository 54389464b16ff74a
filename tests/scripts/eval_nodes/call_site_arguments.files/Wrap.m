classdef Wrap
  properties
    V = 0;
  end
  methods
    function o = Wrap(v)
      o.V = v;
    end
    function r = fix(o)
      r = o.V * 10;
    end
  end
end
