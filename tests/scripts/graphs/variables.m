% Node and edge variables of every type are kept row by row and come back in the tables: the
% tables' shapes, rows of nodes and edges made without a value, the edge order the rows follow,
% and the rows of nodes and edges added later.
NT = table({'x'; 'y'; 'z'}, [1; 2; 3], int32([1 2; 3 4; 5 6]), ["p"; "q"; "r"], {1; 'two'; [3 3]}, ...
           [true; false; true], datetime(2020, 1, 1:3)', categorical({'r'; 'g'; 'r'}), ...
           struct('f', {1; 2; 3}), seconds([5; 6; 7]), ...
           'VariableNames', {'Name', 'W', 'P', 'S', 'C', 'L', 'D', 'K', 'R', 'T'});
G = graph([1 2], [2 3], [], NT);
N = getnodes(G)
H = addnode(G, 2);
N2 = getnodes(H)
disp(N2.D'), disp(N2.R(5)), disp(N2.C{5})
% Rows of a node table added later join the columns; categories of both are kept.
More = table({'u'; 'v'}, [8; 9], int32([7 7; 8 8]), ["s"; "t"], {'x'; {}}, [false; true], ...
             datetime(2024, 5, [1; 2]), categorical({'b'; 'r'}), struct('f', {8; 9}), seconds([1; 2]), ...
             'VariableNames', {'Name', 'W', 'P', 'S', 'C', 'L', 'D', 'K', 'R', 'T'});
N5 = getnodes(addnode(G, More))
disp(categories(N5.K)'), disp([N5.R.f])
% A node table gives its variables, Name as a cell of char rows wherever it stands.
N3 = getnodes(digraph([0 1; 0 0], table([7; 8], ["a"; "b"], 'VariableNames', {'V', 'Name'})))
% A node table without rows still records its variables.
N4 = getnodes(addnode(graph(table(zeros(0, 2), 'VariableNames', {'EndNodes'}), ...
                            table(zeros(0, 1), 'VariableNames', {'Color'})), 2))
% Edge rows follow their edges into the sorted order; rows of edges without them are empty.
ET = table([3 1; 1 2; 2 3], [5; 6; 7], {'a'; 'b'; 'c'}, datetime(2021, 1, 1:3)', ...
           table([1; 2; 3], 'VariableNames', {'Inner'}), 'VariableNames', {'EndNodes', 'Weight', 'Tag', 'When', 'Sub'});
D = digraph(ET);
E = getedges(D)
E.Sub
D2 = addedge(D, [3 1], [1 1], table([9; 10], {'q'; 'r'}, datetime(2022, 2, [2; 3]), ...
                                    table([8; 9], 'VariableNames', {'Inner'}), 'VariableNames', {'Weight', 'Tag', 'When', 'Sub'}));
E2 = getedges(D2)
D3 = addedge(D2, table([2 2], 11, {'s'}, datetime(2023, 3, 3), table(0, 'VariableNames', {'Inner'}), ...
                       'VariableNames', {'EndNodes', 'Weight', 'Tag', 'When', 'Sub'}));
E3 = getedges(D3)
% Weight stays in the schema of an unweighted graph but out of its table.
U = graph(table([1 2; 2 3], {'a'; 'b'}, 'VariableNames', {'EndNodes', 'Code'}));
E4 = getedges(U)
E5 = getedges(addedge(U, 1, 3, table({'c'}, 'VariableNames', {'Code'})))
E6 = getedges(addedge(graph([1 2], [2 3], [4 5]), {'1' '3'}, {'3' '1'}, [6 7]))
% End nodes are names, of nodes made without names too.
E7 = getedges(graph([1 1], [3 2]))
G0 = getnodes(graph)
E8 = getedges(graph)
E9 = getedges(graph([]))
