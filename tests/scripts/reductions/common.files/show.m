function show(fmt, varargin)
% Prints every element of every argument with fmt, one after another on one line.
  for a = 1:numel(varargin)
    v = varargin{a};
    for k = 1:numel(v)
      fprintf(fmt, v(k));
    end
  end
  fprintf('\n');
end
