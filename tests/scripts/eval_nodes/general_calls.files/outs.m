function varargout = outs(x)
  fprintf('nargout %d, numel %d\n', nargout, numel(x));
  for k = 1:max(nargout, 1)
    varargout{k} = x * k;
  end
end
