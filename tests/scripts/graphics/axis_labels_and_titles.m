try, title(int8(3)), catch err, disp(err), end
try, xlabel({'a', 1}), catch err, disp(err), end
try, title('A', 'B', 'C'), catch err, disp(err), end
disp(numel(findall(0, 'Type', 'figure')))
xlabel("Time");
disp(numel(findall(0, 'Type', 'axes')))
ax = gca;
disp(get(get(ax, 'XLabel'), 'String'))
t = xlabel("Time");
disp(class(t)), disp(size(t)), disp(t{1}.ObjectType)
cases = {['ab'; 'cd'], ["a" "b"], {'a', 'b'}, 2.5, [1 2], 1e-7, ''};
for k = 1:numel(cases)
  xlabel(cases{k});
  s = get(get(ax, 'XLabel'), 'String');
  fprintf('%d:', numel(s)); for i = 1:numel(s), fprintf(' [%s]', char(s(i))); end, fprintf('\n');
end
xlabel(ax);
disp(numel(get(get(ax, 'XLabel'), 'String')))
xlabel(ax, 'x', 'String', 'y');
disp(get(get(ax, 'XLabel'), 'String'))
ylabel('FontSize', 14);
yl = get(ax, 'YLabel');
disp(get(yl, 'FontSize')), disp(numel(get(yl, 'String')))
zlabel('depth');
disp(get(get(ax, 'ZLabel'), 'String'))
try, xlabel({'a', 1}), catch err, disp(err), end
try, xlabel(true), catch err, disp(err), end
try, xlabel('a', 'b'), catch err, disp(err), end
try, xlabel(), catch err, disp(err), end
try, [a, b] = xlabel('x'); catch err, disp(err), end
disp(get(get(ax, 'XLabel'), 'String'))
title('A', 'B');
disp(get(get(ax, 'Title'), 'String')), disp(get(get(ax, 'Subtitle'), 'String'))
[t, s] = title('T', 'S');
disp(t{1}.SelfID == get(ax, 'Title').SelfID), disp(s{1}.SelfID == get(ax, 'Subtitle').SelfID)
title('A', 'Color');
disp(get(get(ax, 'Subtitle'), 'String'))
title('C', 'FontSize', 14);
disp(get(get(ax, 'Title'), 'FontSize')), disp(get(get(ax, 'Subtitle'), 'String'))
disp(get(get(ax, 'Subtitle'), 'FontSize'))
title('D', 'E', 'FontSize', 9);
disp(get(get(ax, 'Subtitle'), 'FontSize'))
title(["L1"; "L2"]);
disp(get(get(ax, 'Title'), 'String'))
t = title('FontSize', 20);
disp(get(t{1}, 'FontSize')), disp(get(t{1}, 'String'))
try, title(int8(3)), catch err, disp(err), end
try, title('A', 'B', 'X'), catch err, disp(err), end
try, title(), catch err, disp(err), end
try, [a, b, c] = title('x'); catch err, disp(err), end
try, subtitle('A', 'B'), catch err, disp(err), end
try, title({'ok', 2}), catch err, disp(err), end
disp(get(get(ax, 'Title'), 'String'))
s = subtitle('x');
disp(get(s{1}, 'String'))
