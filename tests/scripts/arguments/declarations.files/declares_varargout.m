function varargout = declares_varargout(x)
  arguments (Output)
    varargout
  end
end
