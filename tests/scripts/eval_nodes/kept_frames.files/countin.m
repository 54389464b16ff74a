function n = countin(varargin)
  n = nargin;
end
