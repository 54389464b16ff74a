function [a, b] = count_args(varargin)
  a = nargin;
  b = nargout;
end
