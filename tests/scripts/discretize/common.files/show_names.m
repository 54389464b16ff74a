function show_names(c)
% The categories of a categorical on one line.
disp(strjoin(categories(c)', ' | '));
end
