classdef Boxy
  properties
    V = [];
  end
  methods
    function o = Boxy(v)
      o.V = v;
    end
    function r = isempty(o)
      r = 'Boxy isempty';
    end
    function r = numel(o)
      r = 100 + numel(o.V);
    end
  end
end
