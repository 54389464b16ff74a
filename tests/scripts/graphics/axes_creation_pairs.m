% Properties given to axes leave it as the same properties set afterwards do.
cases = {{'XLim', [0 50000]}, {'Position', [0.2 0.2 0.5 0.5], 'XLim', [0 50000]}, {'YLim', [-3e-5 0], 'XDir', 'reverse'}, ...
         {'XScale', 'log', 'XLim', [1 1e6]}, {'XTick', [0 0.25 1], 'TickDir', 'out'}};
for k = 1:numel(cases)
  figure; created = get(axes(cases{k}{:}));
  figure; ax = axes; set(ax, cases{k}{:}); later = get(ax);
  names = fieldnames(created); differ = {};
  for j = 1:numel(names)
    n = names{j};
    if ~any(strcmp(n, {'Title', 'Subtitle', 'XLabel', 'YLabel', 'ZLabel', 'Parent'})) && ~isequal(created.(n), later.(n)), differ{end+1} = n; end
  end
  fprintf('%d: %s\n', k, strjoin(differ, ' '));
end
figure; ax = axes('XLim', [0 50000]); disp(get(ax, 'XTick'))
