function [a, b, varargout] = outputs(varargin)
  % Outputs and varargout set in some calls only.
  if nargin > 0
    a = varargin{1};
  end
  if nargin > 1
    b = varargin{2};
    varargout = varargin(3:end);
  end
  fprintf('nargin %d nargout %d\n', nargin, nargout);
end
