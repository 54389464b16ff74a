% addnode and addedge return new graphs and leave the ones they were given as they were: the
% nodes they make (names given, generated "Node" names, table rows) and where new edges go.
G = graph([1 2], [2 3]);
C = graph([1 2], [2 3], [], table({'a'; 'b'; 'c'}, [1; 2; 3], 'VariableNames', {'Name', 'Color'}));
show_graph('addnode(G, 2)', addnode(G, 2))
show_graph('addnode(G, int8(1))', addnode(G, int8(1)))
show_graph('addnode(G, single(2))', addnode(G, single(2)))
show_graph('addnode(G, 0)', addnode(G, 0))
show_graph('addnode(G, ''ab'')', addnode(G, 'ab'))
show_graph('addnode(G, ["a" "b"])', addnode(G, ["a" "b"]))
show_graph('addnode(G, {''a''; ''b''})', addnode(G, {'a'; 'b'}))
show_graph('addnode(G, '''')', addnode(G, ''))
show_graph('addnode(G, {})', addnode(G, {}))
show_graph('addnode(G, string({}))', addnode(G, string({})))
show_graph('addnode(digraph(G), 1)', addnode(digraph([1 2], [2 3]), 1))
H = addnode(C, table([7; 8; 9], 'VariableNames', {'Color'}));
show_graph('addnode(C, table of Color)', H), disp(getnodes(H).Color')
H = addnode(C, table([5; 6], {'q'; 'r'}, 'VariableNames', {'Color', 'Name'}));
show_graph('addnode(C, table of Color and Name)', H), disp(getnodes(H).Color')
show_graph('addnode(C, table without rows)', addnode(C, table(zeros(0, 1), 'VariableNames', {'Color'})))
show_graph('addedge(G, 1, 5)', addedge(G, 1, 5))
show_graph('addedge(G, 5, [])', addedge(G, 5, []))
show_graph('addedge(G, [], [])', addedge(G, [], []))
show_graph('addedge(C, ''a'', ''K'')', addedge(C, 'a', 'K'))
show_graph('addedge(C, {''x'' ''y''}, ''a'')', addedge(C, {'x' 'y'}, 'a'))
show_graph('addedge(C, "x", string({}))', addedge(C, "x", string({})))
show_graph('addedge(graph with Color, ''a'', ''CD'', table of Color)', ...
     addedge(graph(table({'a' 'b'}, 4, 'VariableNames', {'EndNodes', 'Color'})), 'a', 'CD', table(5, 'VariableNames', {'Color'})))
show_graph('addedge(G, table([3 1; 2 2]))', addedge(G, table([3 1; 2 2], 'VariableNames', {'EndNodes'})))
show_graph('addedge(G, table of names)', addedge(G, table({'1' 'q'; 'r' '2'}, 'VariableNames', {'EndNodes'})))
show_graph('addedge(G, table without rows)', addedge(G, table(zeros(0, 2), 'VariableNames', {'EndNodes'})))
W = graph([1 2], [2 3], [4 5]);
E = getedges(addedge(W, 1, [2 3], single(9))); disp(E.Weight')
E = getedges(addedge(W, table([1 3], 8, 'VariableNames', {'EndNodes', 'Weight'}))); disp(E.Weight')
% The inputs are unchanged.
show_graph('G', G)
show_graph('C', C)
disp(getnodes(C).Color')

function show_graph(label, H)
  [s, t] = findedge(H);
  fprintf('%s: %s | %s\n', label, strjoin(getnodes(H).Name', ' '), mat2str([s t]));
end
