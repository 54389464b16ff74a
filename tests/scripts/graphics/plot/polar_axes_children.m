% Children of polar axes under each NextPlot rule; radial ticks from the data.
figure; pax = polaraxes;
set(pax, 'Units', 'pixels'); set(pax, 'Position', [60 50 300 250]);
polarplot(pax, 1:3);
set(pax, 'Color', [1 0 0], 'RLim', [0 9]);
% "replace": old children gone, properties reset, the position kept.
polarplot(pax, 4:6);
disp(numel(get(pax, 'Children'))), disp(get(pax, 'Color')), disp(get(pax, 'RLim'))
disp(get(pax, 'Units')), disp(get(pax, 'Position'))
% "replacechildren": properties kept, series indices from 1 again.
set(pax, 'NextPlot', 'replacechildren', 'Color', [1 0 0]);
h = polarplot(pax, [1 2; 3 4]);
disp(numel(get(pax, 'Children'))), disp(get(pax, 'Color'))
disp([get(h{1}, 'SeriesIndex') get(h{2}, 'SeriesIndex') get(pax, 'NextSeriesIndex')])
% "add": the indices go on.
set(pax, 'NextPlot', 'add');
h = polarplot(pax, 1:3); disp([get(h{1}, 'SeriesIndex') get(pax, 'NextSeriesIndex')])
disp(numel(get(pax, 'Children')))
figure; pax = polaraxes; set(pax, 'NextPlot', 'add');
h = polarplot(pax, 1:3); disp([get(h{1}, 'SeriesIndex') get(pax, 'NextSeriesIndex')])
% The title objects exist but are no children.
t = get(pax, 'Title'); disp(get(t, 'Type')), disp(numel(get(pax, 'Children')))
% Radii from -3 to 2: ticks over [0 3].
figure; polarplot([0 1], [-3 2]); disp(get(gca, 'RLim')), disp(get(gca, 'RTick'))
