function csv(fmt, varargin)
% Prints every element of the arguments with fmt, each followed by a comma, on one line.
  s = '';
  for k = 1:numel(varargin)
    v = varargin{k};
    for i = 1:numel(v)
      s = [s sprintf(fmt, v(i)) ','];
    end
  end
  disp(s)
end
