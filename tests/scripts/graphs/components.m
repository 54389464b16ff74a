% Strong, weak and biconnected components on small fixtures: a path, a triangle, parallel
% edges with self-loops, a disconnected graph and a DAG; results by value, class and shape.
P = graph([1 2], [2 3]);
T = graph([1 1 2], [2 3 3]);
M = graph([1 1 1 3], [2 2 1 3]);            % 1-2 twice, loops on 1 and 3
U = graph([1 4], [3 5]);                    % 2 isolated
D = digraph([1 1 2 3], [2 3 4 4]);          % a DAG
C = digraph([1 2 3 3], [2 3 1 4]);          % cycle 1-2-3 and 3->4
check_cases({
  @() conncomp(P), [1 1 1]
  @() conncomp(U), [1 2 1 3 3]
  @() conncomp(M), [1 1 2]
  @() conncomp(graph), zeros(1, 0)
  @() conncomp(digraph(1, 2)), [2 1]
  @() conncomp(C), [2 2 2 1]
  @() conncomp(D), [4 2 3 1]
  @() conncomp(digraph([2 3], [1 1]), 'Type', 'weak'), [1 1 1]
  @() conncomp(digraph([1 3], [2 4]), 'typ', 'w'), [1 1 2 2]
  @() conncomp(U, 'OutputForm', 'cell'), {{'1', '3'}, {'2'}, {'4', '5'}}
  @() conncomp(graph, 'out', 'c'), cell(1, 0)
  @() biconncomp(P), [2 1]
  @() biconncomp(T), [1 1 1]
  @() biconncomp(graph(1, 1)), 0
  @() biconncomp(graph), zeros(1, 0)
  @() biconncomp(P, 'outputform', 'CELL'), {{'2', '3'}, {'1', '2'}}
  @() biconncomp(graph([1 2 4], [2 3 5], [], 6), 'o', 'c'), {{'2', '3'}, {'1', '2'}, {'4', '5'}}
});
[bins, sizes] = conncomp(U); disp(sizes)
[bins, sizes] = conncomp(graph); disp(size(sizes))
[bins, cut] = biconncomp(P); disp(cut)
[bins, cut] = biconncomp(T); disp(size(cut))
% Weak on an undirected graph warns and changes nothing.
disp(conncomp(U, 'Type', 'weak'))
% Condensation: completion order, unsorted result edges, collapsed parallel connections.
K = condensation(C); disp([numnodes(K) numedges(K)]), E = getedges(K); disp(E.EndNodes)
K = condensation(digraph([1 3 3 3], [2 1 2 2])); E = getedges(K); disp(E.EndNodes), disp(getnodes(K).Name')
K = condensation(digraph([1 2], [2 1])); disp([numnodes(K) numedges(K)])
K = condensation(digraph); disp([numnodes(K) numedges(K)]), disp(size(getedges(K)))
check_error(@() condensation(P), '输入图形必须为有向图。')
check_error(@() condensation(1), '输入图形必须为有向图。')
check_error(@() conncomp(1, 'Type', 'x'), '只支持输入 Graph 对象。')
check_error(@() conncomp(P, 'OutputForm'), '选项 OutputForm 没有提供选项值。')
check_error(@() biconncomp(digraph(1, 2)), '输入图形必须为无向图。')
check_error(@() biconncomp(P, 'OutputForm'), '输入参数个数只能为一个或三个。且输入个数为三个时，第二个参数名称必须为 ''OutputForm''。')
check_error(@() biconncomp(P, 'Form', 'cell'), '参数名称必须为 ''OutputForm''。')
check_error(@() biconncomp(P, 'OutputForm', 'list'), 'OutputForm 值必须为 ''vector'' 或 ''cell''。')

% Block-cut trees: component nodes first, then cut vertices in node order, an edge from each
% component to each of its cut vertices; ind maps nodes to tree nodes, 0 without an edge.
[T, ind] = bctree(graph([1 2], [2 3]));
[TL, indL] = bctree(graph([1 2 3 3 4], [2 3 1 4 4], [], 5));
[TE, indE] = bctree(graph([], [], [], 3));
[TS, indS] = bctree(graph(1, 1));
[TC, indC] = bctree(graph([1 2 3], [2 3 1]));
check_cases({
  @() getfield(getnodes(T), 'Name'), {'1'; '2'; '3'}
  @() getfield(getnodes(T), 'IsComponent'), [true; true; false]
  @() getfield(getnodes(T), 'ComponentIndex'), [1; 2; 0]
  @() getfield(getnodes(T), 'CutVertexIndex'), [0; 0; 2]
  @() getfield(getedges(T), 'EndNodes'), {'1' '3'; '2' '3'}
  @() ind, [2 3 1]
  @() getfield(getnodes(TL), 'CutVertexIndex'), [0; 0; 3]
  @() indL, [2 2 3 1 0]
  @() numnodes(TE), 0
  @() getfield(getnodes(TE), 'VariableNames'), {'Name' 'IsComponent' 'ComponentIndex' 'CutVertexIndex'}
  @() indE, [0 0 0]
  @() numnodes(TS), 0
  @() indS, 0
  @() numnodes(TC), 1
  @() numedges(TC), 0
  @() indC, [1 1 1]
  @() ismultigraph(T), false
});
check_error(@() bctree(digraph(1, 2)), '输入图形必须为无向图。')
check_error(@() bctree(3), '输入图形必须为无向图。')
check_error(@() bctree(graph(1, 2), 1), '输入参数过多。')
