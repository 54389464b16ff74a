classdef Box
  properties
    Width (1,1) double = 1
    Count (1,1) double
    Level uint8 = 5
    Row (1,:) double = [1; 2; 3]
    Pos {must_be_positive} = 1
  end
  methods
    function r = scaled(obj, k)
      arguments
        obj
        k (1,1) double {must_be_positive} = 2
      end
      r = obj.Width * k;
    end
    function n = count_rest(obj, varargin)
      n = numel(varargin);
    end
  end
end
