function show_edges(E)
% The display texts of a datetime or duration row on one line.
disp(strjoin(cellstr(string(E)), ' | '));
end
