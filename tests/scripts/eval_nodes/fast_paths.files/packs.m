function [n, last] = packs(first, varargin)
  n = nargin;
  varargin{end}(1) = 'Z';
  last = varargin{end};
end
