% Cycle tests and topological orders on a path, a triangle, parallel edges, self-loops,
% a disconnected graph and a DAG.
D = digraph([1 1 2 3], [2 3 4 4]);
check_cases({
  @() hascycles(graph([1 2], [2 3])), false
  @() hascycles(graph([1 2 4], [2 3 5])), false
  @() hascycles(graph([1 1 2], [2 3 3])), true
  @() hascycles(graph(1, 1)), true
  @() hascycles(graph([1 1], [2 2])), true
  @() hascycles(graph), false
  @() hascycles(digraph([1 1], [2 2])), false
  @() hascycles(digraph([1 2], [2 1])), true
  @() hascycles(digraph(2, 2)), true
  @() hascycles(D), false
  @() isdag(D), true
  @() isdag(digraph([1 2 3], [2 3 1])), false
  @() isdag(digraph), true
  @() toposort(digraph([1 1], [2 3])), [1 3 2]
  @() toposort(digraph([1 1], [2 3]), 'Order', 'stable'), [1 2 3]
  @() toposort(D), [1 3 2 4]
  @() toposort(digraph([3 2], [1 1]), 'ord', 'st'), [2 3 1]
  @() toposort(digraph([3 2], [1 1])), [3 2 1]
  @() toposort(digraph), zeros(1, 0)
});
check_error(@() toposort(digraph([1 2 3], [2 3 1])), '输入图形必须为有向无环图。')
check_error(@() toposort(digraph([1 2], [2 1]), 'Order', 'stable'), '输入图形必须为有向无环图。')
check_error(@() toposort(digraph(1, 1)), '输入图形必须为有向无环图。')
check_error(@() toposort(graph(1, 2)), '输入图形必须为有向无环图。')
check_error(@() toposort(D, 'Order'), '输入参数过少。')
check_error(@() isdag(graph(1, 2)), '输入图形必须为有向图。')
check_error(@() isdag(3), '输入图形必须为有向图。')
check_error(@() hascycles(3), '只支持输入 Graph 对象。')
check_error(@() hascycles(D, 1), '输入参数过多。')

% The renumbered graph: node k is node n(k) of G with its variables, edges keep their weights
% and variables and go from lower to higher numbers, parallel edges in their order.
G = digraph(table([3 1; 3 2; 2 1; 3 1], [4; 5; 6; 7], [10; 20; 30; 40], 'VariableNames', {'EndNodes', 'Weight', 'Code'}), ...
            table({'x'; 'y'; 'z'}, [1; 2; 3], 'VariableNames', {'Name', 'Tag'}));
[n, H] = toposort(G);
[ns, HS] = toposort(digraph([1 1], [2 3]), 'Order', 'stable');
[ne, HE] = toposort(digraph([], [], [], {}));
[s, t] = findedge(H);
check_cases({
  @() n, [3 2 1]
  @() getfield(getnodes(H), 'Name'), {'z'; 'y'; 'x'}
  @() getfield(getnodes(H), 'Tag'), [3; 2; 1]
  @() [s t], [1 2; 1 3; 1 3; 2 3]
  @() getfield(getedges(H), 'Weight'), [5; 4; 7; 6]
  @() getfield(getedges(H), 'Code'), [20; 10; 40; 30]
  @() numedges(G), 4
  @() getfield(getnodes(G), 'Name'), {'x'; 'y'; 'z'}
  @() ns, [1 2 3]
  @() numedges(HS), 2
  @() ne, zeros(1, 0)
  @() numnodes(HE), 0
  @() isdirected(HE), true
});
check_error(@() toposort(digraph(1, 2)), '输出参数过多。', 3)
