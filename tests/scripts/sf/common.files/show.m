function show(v)
% The elements in storage order, each as %.15g followed by a comma, on one line.
s = '';
for k = 1:numel(v)
    s = [s sprintf('%.15g,', v(k))];
end
disp(s)
end
