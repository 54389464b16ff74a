% How graph values show: the kind, and the sizes of the edge and node tables (Weight counted
% only while the graph is weighted).
G = graph
D = digraph([1 2 2], [2 3 3], [4 5 6])
W = graph([])
T = graph(table([1 2; 2 3], {'a'; 'b'}, 'VariableNames', {'EndNodes', 'Code'}), ...
          table({'x'; 'y'; 'z'}, [1; 2; 3], 'VariableNames', {'Name', 'Size'}))
c = {G}
