function r = chk(varargin)
  narginchk(1, 2);
  r = mfilename;
end
