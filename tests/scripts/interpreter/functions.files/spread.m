function varargout = spread(varargin)
  fprintf('nargin=%d nargout=%d\n', nargin, nargout);
  for i = 1:nargout
    varargout{i} = varargin{i} * 10;
  end
end
