function r = recurse_args(n, varargin)
  if n == 0
    r = nargin;
  else
    r = [nargin, recurse_args(n - 1, 1, 2)];
  end
end
