% title and subtitle on polar axes, given or current; the axis label builtins stay refused.
pax = polaraxes;
t = title(pax, 'Radial'); disp(get(t, 'String')), disp(get(t, 'Type'))
h = get(pax, 'Title'); disp(h.SelfID == t{1}.SelfID), disp(get(h, 'String'))
[t, s] = title(pax, 'A', 'B', 'FontSize', 14);
disp([get(t, 'String') get(s, 'String')]), disp([get(t, 'FontSize') get(s, 'FontSize')])
h = get(pax, 'Subtitle'); disp(h.SelfID == s{1}.SelfID)
% One text leaves the subtitle as it was; without a handle the current polar axes takes it.
title('C'); disp([get(get(pax, 'Title'), 'String') get(get(pax, 'Subtitle'), 'String')])
s = subtitle(pax, 'D'); disp(get(get(pax, 'Subtitle'), 'String'))
subtitle('E'); disp(get(s, 'String'))
% Titles are no children, and nothing is made beside them.
disp(numel(get(pax, 'Children'))), disp(numel(get(gcf, 'Children')))
% A refused call changes nothing.
try, title(pax, 'X', 'Y', 'Z'), catch err, disp(err), end
try, title(pax, int8(3)), catch err, disp(err), end
disp(get(get(pax, 'Title'), 'String'))
try, xlabel(pax, 'x'), catch err, disp(err), end
