% The cases every graph build must get right: counts and kinds, the sorted edge order with
% weights following their pairs, lookups, created nodes and their names, and the refusals.
G = graph([1 2], [2 3]);
disp([numnodes(G) numedges(G) isdirected(G)])
disp(ismultigraph(graph([1 1], [2 2])))
E = getedges(graph([3 1], [1 2], [7 8])); disp(E.Weight')
[s, t] = findedge(digraph([0 0; 1 0])); disp([s t])
try, graph([0 1; 0 0]), catch e, disp(e), end
try, graph([1 2], [2 3], [], 2), catch e, disp(e), end
G = graph({'a', 'b'}, {'b', 'c'});
disp([findnode(G, 'c') findnode(G, 'z')])
try, findnode(graph([1 2], [2 3]), 0), catch e, disp(e), end
G = addedge(graph([1 2], [2 3]), 1, 5); N = getnodes(G);
disp([numnodes(G) numedges(G)]), disp(N.Name{5})
G = graph([1 2], [2 3], [], {'a', 'b', 'Node4'});
try, addedge(G, 1, 4), catch e, disp(e), end
try, addedge(graph([1 2], [2 3]), 1, 2, 3), catch e, disp(e), end
disp(numnodes(addnode(graph([1 2], [2 3]), 2)))
disp(edgecount(digraph([1 1 2], [2 2 3]), 1, 2))
try, graph([1 2], [2 3], [1 1], {'a', 'a', 'b'}), catch e, disp(e), end
E = getedges(graph([1 1], [2 2], [5 3])); disp(E.Weight')
