% A new polar axes: its limits, ticks and labels.
pax = polaraxes;
disp(get(pax, 'Type'))
disp(get(pax, 'RLim')), disp(get(pax, 'ThetaLim'))
disp(numel(get(pax, 'ThetaTick'))), disp(get(pax, 'RTickLabel'))
g = gca; disp(g.SelfID == pax.SelfID)
% Refused values leave the old ones.
bad = {{'RLim', [1 1]}, {'RLim', [2 1]}, {'RTick', [0 1 0.5]}, {'ThetaLim', [90 0]}, ...
       {'RTickLabelRotation', Inf}, {'RTickLabelRotation', 1+2i}, {'Layout', struct('Row', 1, 'Column', 1)}};
for k = 1:numel(bad), try, set(pax, bad{k}{:}), catch err, disp(err), end, end
disp(get(pax, 'RLim')), disp(get(pax, 'RLimMode'))
% Accepted values and their modes.
set(pax, 'RLim', [0 Inf]); disp(get(pax, 'RLimMode'))
set(pax, 'RTick', [0 0.5 0.5 1]); disp(get(pax, 'RTickMode'))
set(pax, 'RTickLabelRotation', 45); disp(get(pax, 'RTickLabelRotationMode'))
set(pax, 'RTickLabelRotationMode', 'auto'); disp(get(pax, 'RTickLabelRotation'))
set(pax, 'ThetaLim', [0 90]); disp(get(pax, 'ThetaTick')), disp(get(pax, 'ThetaTickLabel'))
disp(get(pax, 'RAxisLocation'))
set(pax, 'ThetaLimMode', 'auto'); disp(get(pax, 'ThetaLim')), disp(get(pax, 'RAxisLocation'))
set(pax, 'ThetaLim', [100 460]); disp(get(pax, 'RAxisLocation'))
set(pax, 'ThetaLim', [0 360], 'ThetaDir', 'clockwise'); disp(get(pax, 'RAxisLocation'))
% A batch with one refused entry applies none of them.
try, set(pax, 'Color', [1 0 0], 'ThetaLim', [5 5]), catch err, disp(err), end
disp(get(pax, 'Color'))
