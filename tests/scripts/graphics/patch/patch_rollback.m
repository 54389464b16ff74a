% A refused geometry in a call that made the figure leaves no figure; axes made by the call go too.
try, patch('Faces', [1 2 5], 'Vertices', [0 0; 1 0; 1 1]), catch err, disp(err), end
for k = 1:100, if isempty(findall(0, 'Type', 'figure')), break, end, pause(0.05), end
disp(numel(findall(0, 'Type', 'figure')))
figure;
try, patch('Faces', [1 2 5], 'Vertices', [0 0; 1 0; 1 1]), catch err, disp(err), end
pause(0.5)
disp(numel(findall(0, 'Type', 'figure'))), disp(numel(findall(0, 'Type', 'axes')))
