% Properties given to polaraxes leave the axes as the same properties set afterwards do.
pax = polaraxes('RLim', [0 50000]); disp(get(pax, 'RTick')), disp(get(pax, 'RTickLabel'))
cases = {{'RLim', [0 50000]}, {'RLim', [0 0.00005], 'ThetaDir', 'clockwise'}, {'ThetaLim', [0 90], 'RLim', [1 3]}, ...
         {'RLim', [2 Inf], 'ThetaZeroLocation', 'top'}, {'RTick', [0 0.25 1], 'TickDir', 'out'}};
for k = 1:numel(cases)
  figure; created = get(polaraxes(cases{k}{:}));
  figure; pax = polaraxes; set(pax, cases{k}{:}); later = get(pax);
  names = fieldnames(created); differ = {};
  for j = 1:numel(names)
    n = names{j};
    if ~any(strcmp(n, {'Title', 'Subtitle', 'Parent'})) && ~isequal(created.(n), later.(n)), differ{end+1} = n; end
  end
  fprintf('%d: %s\n', k, strjoin(differ, ' '));
end
% An existing axes given to polaraxes takes its pairs the same way.
figure; pax = polaraxes; polaraxes(pax, 'RLim', [0 20000]); disp(get(pax, 'RTick'))
