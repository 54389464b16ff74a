% colororder of a figure and its axes; colour texts, matrices and refused values.
C = colororder; disp(C)
ax = gca;
colororder("#f00"); disp(colororder), disp(get(ax, 'ColorOrder'))
colororder(["red" "green"; "blue" "cyan"]); disp(colororder)
colororder({'b'; 'bla'; 'k'; '#FF0000'}); disp(colororder)
colororder(uint8([1 0 0])); disp(colororder)
try, colororder("purple"), catch err, disp(err), end
try, colororder(["default" "red"]), catch err, disp(err), end
try, colororder({"red"}), catch err, disp(err), end
try, colororder([NaN 0 0]), catch err, disp(err), end
try, colororder([Inf 0 0]), catch err, disp(err), end
try, colororder([1 0]), catch err, disp(err), end
try, colororder(zeros(2, 3, 2)), catch err, disp(err), end
try, colororder([1i 0 0]), catch err, disp(err), end
try, colororder(true), catch err, disp(err), end
try, colororder(1, "red"), catch err, disp(err), end
% Nothing above changed the order.
disp(colororder)
colororder(ax, [0 0 1]); disp(colororder(ax)), disp(size(colororder))
colororder({}); disp(size(colororder)), disp(size(get(ax, 'ColorOrder')))
colororder("Default"); disp(size(colororder))
