% Limits, tick values and labels of polar axes.
% Without a figure the label query makes polar axes.
c = thetaticklabels; disp(class(c)), disp(size(c)), disp(class(c{1})), disp(c{2})
pax = gca; pf = gcf;
try, thetalim([90 0]), catch err, disp(err), end
try, thetalim([45 45]), catch err, disp(err), end
thetalim([0 720]); disp(thetalim)
rlim([-1 Inf]); disp(rlim)
rlim([0; 2]); disp(rlim)
rlim(int8([0 5])); disp(rlim)
try, rlim([1 2 3]), catch err, disp(err), end
try, rlim(1+2i), catch err, disp(err), end
try, rlim(true), catch err, disp(err), end
try, rlim(''), catch err, disp(err), end
try, rlim(5, [0 1]), catch err, disp(err), end
try, rlim(1, 2, 3), catch err, disp(err), end
rlim('AUTO'); m = rlim('MODE'); disp(class(m)), disp(m)
% Ticks.
rticks([0; 0.5; 1]); disp(rticks)
try, rticks([0 0.5 0.5]), catch err, disp(err), end
try, rticks([0 NaN 1]), catch err, disp(err), end
try, rticks(true(1, 2)), catch err, disp(err), end
try, rticks([1i 2]), catch err, disp(err), end
rticks([]); disp(size(rticks))
thetaticks([-Inf 0 Inf]); disp(thetaticks)
try, rticks({1}), catch err, disp(err), end
try, rticks(pax, {1}), catch err, disp(err), end
try, rticks(7, {}), catch err, disp(err), end
p2 = polaraxes(figure); c = rticks({pax, p2}); disp(size(c))
rticks({pax, p2}, [0 1 2]); disp(rticks(p2))
% Labels.
rticks([0 0.2 0.4 0.6 0.8 1]);
rticklabels([0.5 1 2.25]); disp(rticklabels)
rticklabels({"a", 2, [], 'b'}); disp(rticklabels)
rticklabels(1:10); disp(numel(rticklabels))
rticklabels(['abc'; 'def']); c = rticklabels; disp(c{2})
rticklabels([1+2i 3-4i]); c = rticklabels; disp(c{1}), disp(c{2})
try, rticklabels({true}), catch err, disp(err), end
try, rticklabels(true), catch err, disp(err), end
thetaticklabels('North'); c = thetaticklabels; disp(c{1}), disp(numel(c))
thetaticklabels('Manual'); disp(thetaticklabels('MODE'))
try, rticklabels({'a'}, 2), catch err, disp(err), end
try, rticklabels(1, 2), catch err, disp(err), end
% A line in a list of axes.
figure; h = plot(1:3); figure(pf);
try, rticks({h}, [0 1]), catch err, disp(err), end
try, rticklabels(h), catch err, disp(err), end
figure; axes; try, thetaticks, catch err, disp(err), end
try, thetalim, catch err, disp(err), end
