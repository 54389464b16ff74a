function [a, b] = counts(varargin)
  a = nargin;
  b = nargout;
end
