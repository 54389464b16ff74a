% rmnode, rmedge, subgraph, reordernodes, flipedge and simplify return new graphs: the nodes
% kept in their new order with their names, the edges kept in edge order with their weights and
% edge variables, parallel edges in the order they had; the graphs given stay as they were.
ET = @(ends) table(ends, (1:6)', (10:10:60)', 'VariableNames', {'EndNodes', 'Weight', 'Color'});
NT = table({'a'; 'b'; 'c'; 'd'}, [1; 2; 3; 4], 'VariableNames', {'Name', 'Size'});
% U: a-b twice, a-d, b-c, loop c, c-d; D: a->b twice, b->a, b->c, loop c, d->a.
U = graph(ET([1 2; 1 2; 1 4; 2 3; 3 3; 3 4]), NT);
D = digraph(ET([1 2; 1 2; 2 1; 2 3; 3 3; 4 1]), NT);
E0 = zeros(0, 2); W0 = zeros(0, 1);
rows = {
  'rmnode(U,''b'')',            rmnode(U, 'b'),                   0, {'a' 'c' 'd'},     [1 3; 2 2; 2 3],                 [3 5 6],       [30 50 60]
  'rmnode(U,[1 1 3])',          rmnode(U, [1 1 3]),               0, {'b' 'd'},         E0,                              W0,            W0
  'rmnode(U,{''d'' ''a''})',    rmnode(U, {'d' 'a'}),             0, {'b' 'c'},         [1 2; 2 2],                      [4 5],         [40 50]
  'rmnode(U,[])',               rmnode(U, []),                    0, {'a' 'b' 'c' 'd'}, [1 2; 1 2; 1 4; 2 3; 3 3; 3 4], 1:6,           10:10:60
  'rmnode(D,"a")',              rmnode(D, "a"),                   1, {'b' 'c' 'd'},     [1 2; 2 2],                      [4 5],         [40 50]
  'rmnode(D,uint8(3))',         rmnode(D, uint8(3)),              1, {'a' 'b' 'd'},     [1 2; 1 2; 2 1; 3 1],            [1 2 3 6],     [10 20 30 60]
  'rmedge(U,[2 2 5])',          rmedge(U, [2 2 5]),               0, {'a' 'b' 'c' 'd'}, [1 2; 1 4; 2 3; 3 4],            [1 3 4 6],     [10 30 40 60]
  'rmedge(U,[5 2])',            rmedge(U, [5 2]),                 0, {'a' 'b' 'c' 'd'}, [1 2; 1 4; 2 3; 3 4],            [1 3 4 6],     [10 30 40 60]
  'rmedge(U,2,1)',              rmedge(U, 2, 1),                  0, {'a' 'b' 'c' 'd'}, [1 4; 2 3; 3 3; 3 4],            [3 4 5 6],     [30 40 50 60]
  'rmedge(U,''c'',''c'')',      rmedge(U, 'c', 'c'),              0, {'a' 'b' 'c' 'd'}, [1 2; 1 2; 1 4; 2 3; 3 4],       [1 2 3 4 6],   [10 20 30 40 60]
  'rmedge(U,[1 2],4)',          rmedge(U, [1 2], 4),              0, {'a' 'b' 'c' 'd'}, [1 2; 1 2; 2 3; 3 3; 3 4],       [1 2 4 5 6],   [10 20 40 50 60]
  'rmedge(U,1,3)',              rmedge(U, 1, 3),                  0, {'a' 'b' 'c' 'd'}, [1 2; 1 2; 1 4; 2 3; 3 3; 3 4], 1:6,           10:10:60
  'rmedge(U,[])',               rmedge(U, []),                    0, {'a' 'b' 'c' 'd'}, [1 2; 1 2; 1 4; 2 3; 3 3; 3 4], 1:6,           10:10:60
  'rmedge(D,2,1)',              rmedge(D, 2, 1),                  1, {'a' 'b' 'c' 'd'}, [1 2; 1 2; 2 3; 3 3; 4 1],       [1 2 4 5 6],   [10 20 40 50 60]
  'rmedge(D,{''a''},"b",''x'',1)', rmedge(D, {'a'}, "b", 'x', 1), 1, {'a' 'b' 'c' 'd'}, [2 1; 2 3; 3 3; 4 1],            [3 4 5 6],     [30 40 50 60]
  'subgraph(U,[4 3 1])',        subgraph(U, [4 3 1]),             0, {'d' 'c' 'a'},     [1 2; 1 3; 2 2],                 [6 3 5],       [60 30 50]
  'subgraph(U,logical([1 1 0 0]))', subgraph(U, logical([1 1 0 0])), 0, {'a' 'b'},     [1 2; 1 2],                      [1 2],         [10 20]
  'subgraph(U,"c")',            subgraph(U, "c"),                 0, {'c'},             [1 1],                           5,             50
  'subgraph(U,[])',             subgraph(U, []),                  0, cell(0, 1),        E0,                              W0,            W0
  'subgraph(D,[2 1])',          subgraph(D, [2 1]),               1, {'b' 'a'},         [1 2; 2 1; 2 1],                 [3 1 2],       [30 10 20]
  'subgraph(D,{''c'' ''d'' ''a''})', subgraph(D, {'c' 'd' 'a'}),  1, {'c' 'd' 'a'},     [1 1; 2 3],                      [5 6],         [50 60]
  'subgraph(U,2:4)',            subgraph(U, 2:4),                 0, {'b' 'c' 'd'},     [1 2; 2 2; 2 3],                 [4 5 6],       [40 50 60]
  'subgraph(D,2:4)',            subgraph(D, 2:4),                 1, {'b' 'c' 'd'},     [1 2; 2 2],                      [4 5],         [40 50]
  'subgraph(D,1:2)',            subgraph(D, 1:2),                 1, {'a' 'b'},         [1 2; 1 2; 2 1],                 [1 2 3],       [10 20 30]
  'reordernodes(U,[4 3 2 1])',  reordernodes(U, [4 3 2 1]),       0, {'d' 'c' 'b' 'a'}, [1 2; 1 4; 2 2; 2 3; 3 4; 3 4], [6 3 5 4 1 2], [60 30 50 40 10 20]
  'reordernodes(U,[2 1; 3 4])', reordernodes(U, [2 1; 3 4]),      0, {'b' 'c' 'a' 'd'}, [1 2; 1 3; 1 3; 2 2; 2 4; 3 4], [4 1 2 5 6 3], [40 10 20 50 60 30]
  'reordernodes(D,[4 3 2 1])',  reordernodes(D, [4 3 2 1]),       1, {'d' 'c' 'b' 'a'}, [1 4; 2 2; 3 2; 3 4; 4 3; 4 3], [6 5 4 3 1 2], [60 50 40 30 10 20]
  'reordernodes(D,["b" "a" "c" "d"])', reordernodes(D, ["b" "a" "c" "d"]), 1, {'b' 'a' 'c' 'd'}, [1 2; 1 3; 2 1; 2 1; 3 3; 4 2], [3 4 1 2 5 6], [30 40 10 20 50 60]
  'flipedge(D)',                flipedge(D),                      1, {'a' 'b' 'c' 'd'}, [1 2; 1 4; 2 1; 2 1; 3 2; 3 3], [3 6 1 2 4 5], [30 60 10 20 40 50]
  'flipedge(D,1,2)',            flipedge(D, 1, 2),                1, {'a' 'b' 'c' 'd'}, [2 1; 2 1; 2 1; 2 3; 3 3; 4 1], 1:6,           10:10:60
  'flipedge(D,[3 3])',          flipedge(D, [3 3]),               1, {'a' 'b' 'c' 'd'}, [1 2; 1 2; 1 2; 2 3; 3 3; 4 1], 1:6,           10:10:60
  'flipedge(D,[])',             flipedge(D, []),                  1, {'a' 'b' 'c' 'd'}, [1 2; 1 2; 2 1; 2 3; 3 3; 4 1], 1:6,           10:10:60
  'flipedge(D,[],2)',           flipedge(D, [], 2),               1, {'a' 'b' 'c' 'd'}, [1 2; 1 2; 2 1; 2 3; 3 3; 4 1], 1:6,           10:10:60
  'flipedge(flipedge(D,[2 5]),[2 5])', flipedge(flipedge(D, [2 5]), [2 5]), 1, {'a' 'b' 'c' 'd'}, [1 2; 1 2; 2 1; 2 3; 3 3; 4 1], 1:6,           10:10:60
  'simplify(U)',                simplify(U),                      0, {'a' 'b' 'c' 'd'}, [1 2; 1 4; 2 3; 3 4],            [1 3 4 6],     [10 30 40 60]
  'simplify(U,''last'')',       simplify(U, 'last'),              0, {'a' 'b' 'c' 'd'}, [1 2; 1 4; 2 3; 3 4],            [2 3 4 6],     [20 30 40 60]
  'simplify(U,''min'',''keepselfloops'')', simplify(U, 'min', 'keepselfloops'), 0, {'a' 'b' 'c' 'd'}, [1 2; 1 4; 2 3; 3 3; 3 4], [1 3 4 5 6], [10 30 40 50 60]
  'simplify(U,"max")',          simplify(U, "max"),               0, {'a' 'b' 'c' 'd'}, [1 2; 1 4; 2 3; 3 4],            [2 3 4 6],     [20 30 40 60]
  'simplify(U,''sum'')',        simplify(U, 'sum'),               0, {'a' 'b' 'c' 'd'}, [1 2; 1 4; 2 3; 3 4],            [3 3 4 6],     'none'
  'simplify(D,''mean'',''keepselfloops'')', simplify(D, 'mean', 'keepselfloops'), 1, {'a' 'b' 'c' 'd'}, [1 2; 2 1; 2 3; 3 3; 4 1], [1.5 3 4 5 6], 'none'
  'simplify(D,''sum'',''AggregationVariables'',{''Weight'' ''Color''})', simplify(D, 'sum', 'AggregationVariables', {'Weight' 'Color'}), 1, {'a' 'b' 'c' 'd'}, [1 2; 2 1; 2 3; 4 1], [3 3 4 6], [30 30 40 60]
  'simplify(D,''mean'',''AggregationVariables'',"Color")', simplify(D, 'mean', 'AggregationVariables', "Color"), 1, {'a' 'b' 'c' 'd'}, [1 2; 2 1; 2 3; 4 1], 'none', [15 30 40 60]
  'simplify(D,''omitselfloops'')', simplify(D, 'omitselfloops'),  1, {'a' 'b' 'c' 'd'}, [1 2; 2 1; 2 3; 4 1],            [1 3 4 6],     [10 30 40 60]
};
for k = 1:size(rows, 1)
  check_edit(rows{k, :});
end
% Node variables go with their nodes.
disp(getnodes(reordernodes(D, [4 3 2 1])).Size')
disp(getnodes(subgraph(U, [3 1])).Size')
disp(getnodes(rmnode(U, 2)).Size')
% The permutation of edges reordernodes made, and how simplify merged the edges.
[~, idx] = reordernodes(U, [4 3 2 1]); disp(idx')
[~, idx] = reordernodes(graph, []); disp(size(idx))
[~, eind, ecount] = simplify(U); disp(eind'), disp(ecount')
[~, eind, ecount] = simplify(D, 'first', 'keepselfloops'); disp(eind'), disp(ecount')
% Picked by another variable, ties to the first edge, and an unweighted multigraph.
P = graph(table([1 2; 1 2; 1 2], [5; 3; 3], [1; 9; 9], 'VariableNames', {'EndNodes', 'Weight', 'Cost'}));
disp(getedges(simplify(P, 'max', 'PickVariable', 'Cost')).Weight)
disp(getedges(simplify(P, 'min')).Cost)
disp(getedges(simplify(P, 'sum', 'AggregationVariables', 'Cost')).Cost)
disp(numedges(simplify(graph([1 1 2], [2 2 2]))))
E = getedges(simplify(graph([1 1], [2 2], [5 3]), 'min')); disp(E.Weight)
E = getedges(simplify(graph([1 1], [2 2], [5 3]), 'sum')); disp(E.Weight)
check_graph('simplify(graph([1 1],[2 2]),''sum'')', simplify(graph([1 1], [2 2]), 'sum'), false, {'1' '2'}, [1 2], 'none')
% Must show.
H = rmnode(graph([1 2 3 4], [2 3 4 5]), 3); disp([numnodes(H) numedges(H)])
disp(numedges(rmedge(graph([1 1 1], [2 2 2]), 1, 2)))
[s, t] = findedge(flipedge(digraph([1 2], [2 3]))); disp([s t])
H = reordernodes(graph({'a', 'b'}, {'b', 'c'}), [3 1 2]); disp(getnodes(H).Name'), disp(findedge(H, 'a', 'b'))
% The graphs given are unchanged.
check_edit('U', U, 0, {'a' 'b' 'c' 'd'}, [1 2; 1 2; 1 4; 2 3; 3 3; 3 4], 1:6, 10:10:60)
check_edit('D', D, 1, {'a' 'b' 'c' 'd'}, [1 2; 1 2; 2 1; 2 3; 3 3; 4 1], 1:6, 10:10:60)
