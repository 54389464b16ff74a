classdef Viewed
  properties
    b = 1
  end
  methods
    function r = subsref(obj, varargin)
      r = 'called';
    end
  end
end
