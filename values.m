function values(cases)
% Calls each function handle of the cell array and prints its text with every element of its
% result to 15 significant digits (and the class when it is not double).
  for k = 1:numel(cases)
    v = cases{k}();
    s = '';
    for i = 1:numel(v)
      s = [s ' ' sprintf('%.15g', double(v(i)))];
    end
    if ~isa(v, 'double')
      s = [s ' (' class(v) ')'];
    end
    fprintf('%s ->%s\n', func2str(cases{k}), s);
  end
end
