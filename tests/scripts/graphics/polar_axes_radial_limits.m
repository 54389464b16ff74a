% Radial limits from the data: values that cannot be drawn do not move them.
data = {[1 100 Inf], single([1 NaN Inf]), [-Inf 1 100], [Inf NaN -Inf]};
for k = 1:numel(data), figure; polarplot([0 1 2], data{k}); disp(get(gca, 'RLim')), end
% An infinite end of RLim takes the data's end: RTick follows the limits in effect.
cases = {{[0 Inf], [1 7]}, {[5 Inf], [1 3]}, {[-Inf 2], [0.5 1]}, {[-Inf 0.2], [0.5 1]}, {[-Inf Inf], [2 3]}, {[-Inf 200], [-Inf 1 100]}};
for k = 1:numel(cases), r = cases{k}{2}; figure; polarplot(0:numel(r) - 1, r); set(gca, 'RLim', cases{k}{1}); disp(get(gca, 'RTick')), end
figure; pax = polaraxes; set(pax, 'ThetaLim', [0 Inf]); disp(get(pax, 'ThetaTick'))
