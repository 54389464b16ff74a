% Degrees, incident edges, neighbours and the adjacency, incidence and Laplacian matrices, read
% from graphs with parallel edges, self-loops, isolated and named nodes.
U = graph([1 1 1 2 3], [2 2 1 3 3], [], {'a' 'b' 'c' 'd'});   % 1-2 twice, loops on 1 and 3, d isolated
D = digraph([1 1 2 2 3], [2 2 2 1 1], [], {'a' 'b' 'c'});     % 1->2 twice, loop on 2, 2->1, 3->1
disp(degree(graph([1 2], [2 3]))')
disp(degree(U)')
disp(degree(U, [4 1 1])')
disp(degree(U, {'c'; 'a'})')
disp(size(degree(U, [])))
G = digraph([1 1 2], [2 2 2]);
disp(indegree(G)'), disp(outdegree(G)')
disp([indegree(D, 'b') outdegree(D, "b")])
[e, n] = outedges(U, 1); disp([e n])
[e, n] = outedges(D, 'b'); disp([e n])
[e, n] = inedges(D, 1); disp([e n])
[e, n] = inedges(D, 3); disp(size(e)), disp(size(n))
disp(predecessors(D, 1)'), disp(successors(D, 1)')
disp(predecessors(D, 'b')'), disp(class(predecessors(D, 'c')))
disp(size(successors(D, 'c'))), disp(size(successors(D, 3)))
disp(graphneighbors(U, 1)'), disp(graphneighbors(U, 'c')'), disp(size(graphneighbors(U, 4)))
% Matrices: sparse double of the right size, parallel edges once, a loop once.
A = adjacency(U); disp(class(A)), disp(issparse(A)), disp(full(A))
disp(nnz(adjacency(graph([1 1], [2 2]))))
disp(full(adjacency(D)))
W = digraph([1 2 3], [2 1 1], [4 0 6]);
disp(full(adjacency(W, 'weighted'))), disp(nnz(adjacency(W, 'weighted')))
disp(full(adjacency(W, [1 2 NaN]))), disp(full(adjacency(W, logical([1 0 1]))))
disp(isequal(adjacency(graph([1 2], [2 3]), 'weighted'), adjacency(graph([1 2], [2 3]))))
disp(full(adjacency(graph([1 2 3 1 2 3], [2 3 4 4 4 1]), [1 2; 3 4; 5 6])))
disp(size(adjacency(graph))), disp(size(adjacency(graph([], [], [], 3)))), disp(nnz(adjacency(graph([], [], [], 3))))
disp(full(incidence(graph([3 1 2], [1 2 3]))))
disp(full(incidence(digraph([3 1 1], [1 2 2]))))
disp(size(incidence(graph([], [], [], 2)))), disp(class(incidence(graph)))
disp(full(laplacian(graph([1 2], [2 3]))))
disp(isequal(laplacian(graph([1 2 1], [2 3 4], [5 6 7])), laplacian(graph([1 2 1], [2 3 4]))))
disp(full(laplacian(graph([2 4], [4 3], [], 5))))
disp(size(laplacian(graph)))
