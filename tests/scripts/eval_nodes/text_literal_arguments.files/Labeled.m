classdef Labeled
  properties
    V = '';
  end
  methods
    function o = Labeled(v)
      o.V = v;
    end
    function r = strcat(o, t)
      r = ['Labeled ' o.V t];
    end
    function r = isfield(o, name)
      r = ['Labeled has ' name];
    end
  end
end
