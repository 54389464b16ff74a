function declares_varargin(varargin)
  arguments
    varargin
  end
end
