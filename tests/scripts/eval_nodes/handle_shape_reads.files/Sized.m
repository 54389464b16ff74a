classdef Sized
  % Counts its elements its own way.
  properties
    V = 0
  end
  methods
    function obj = Sized(v)
      obj.V = v;
    end
    function n = numel(obj)
      n = 40 + obj.V;
    end
    function r = size(obj, d)
      if nargin > 1
        r = 70 + d;
      else
        r = [7 8];
      end
    end
  end
end
