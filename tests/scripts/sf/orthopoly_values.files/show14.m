function show14(v)
% The elements in storage order, each as %.14g followed by a comma, on one line.
for k = 1:numel(v)
    fprintf('%.14g,', v(k));
end
fprintf('\n');
end
