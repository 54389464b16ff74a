% Breadth- and depth-first searches: discovery order, event kinds, restarts, output forms and
% the argument refusals, on a path, a triangle, a loop graph, a disconnected graph and a DAG.
P = graph([1 2], [2 3]);
T = graph([1 1 2], [2 3 3]);
U = graph([1 3], [2 4]);
D = digraph([1 1 2 3], [2 3 4 4]);
check_cases({
  @() bfsearch(graph([1 1 2], [2 3 4]), 1), [1; 2; 3; 4]
  @() bfsearch(P, 2), [2; 1; 3]
  @() bfsearch(graph([1 2], [2 3], [], 4), 4), 4
  @() bfsearch(D, 4), 4
  @() bfsearch(D, 1, 'finishnode'), [1; 2; 3; 4]
  @() bfsearch(T, 1, 'edgetofinished'), [2 1; 3 1; 3 2]
  @() bfsearch(U, 3, 'Restart', true), [3; 4; 1; 2]
  @() bfsearch(digraph([3 2], [1 1]), 1, 'startnode', 'Restart', true), [1; 2; 3]
  @() dfsearch(digraph([1 2], [2 3]), 1), [1; 2; 3]
  @() dfsearch(digraph([1 2], [2 3]), 3), 3
  @() dfsearch(D, 1), [1; 2; 4; 3]
  @() dfsearch(D, 1, 'FINISH'), [4; 2; 3; 1]
  @() dfsearch(graph(1, 2), 1, 'edgetodiscovered'), [2 1]
  @() dfsearch(graph(1, 2), 1, 'edgetonew'), [1 2]
  @() dfsearch(digraph(1, 1), 1, 'edgetodiscovered'), [1 1]
  @() dfsearch(graph(1, 1), 1, 'edgetodiscovered'), [1 1; 1 1]
  @() dfsearch(U, 3, 'Restart', true), [3; 4; 1; 2]
  @() dfsearch(U, 1, {'startnode'}, 'Restart', true), [1; 3]
  @() dfsearch(graph({'a', 'b'}, {'b', 'c'}), "b"), ["b"; "a"; "c"]
  @() dfsearch(graph({'a', 'b'}, {'b', 'c'}), {'c'}), {'c'; 'b'; 'a'}
  @() bfsearch(graph({'a', 'b'}, {'b', 'c'}), 2), [2; 1; 3]
  @() bfsearch(P, 1, {}), zeros(0, 1)
});
[e, k] = bfsearch(graph([1 1], [2 2]), 1, 'edgetonew'); disp([e k])
E = dfsearch(graph(5), 1, 'allevents'); disp(cellstr(E.Event)')
E = bfsearch(P, 1, 'allevents'); disp(size(E)), disp(E.EdgeIndex')
E = bfsearch(graph({'a'}, {'b'}), 'a', {'discovernode', 'edgetonew'}); disp(E.Node'), disp(E.Edge)
check_error(@() bfsearch(1, 1), '只支持输入 Graph 对象。')
check_error(@() dfsearch(P, true), '节点 ID 必须是数值节点索引或节点名称。')
check_error(@() dfsearch(P, [1 2]), '开始节点必须指定一个节点。')
check_error(@() bfsearch(P, []), '开始节点必须指定一个节点。')
check_error(@() dfsearch(P, 1, 'Edge'), '输入具有多义性： ''Edge''')
check_error(@() dfsearch(P, 1, 'sideways'), '事件 ''sideways'' 无法识别。')
check_error(@() dfsearch(P, 1, 'restart'), '没有为 ''Restart'' 参数提供任何值。')
check_error(@() dfsearch(P, 1, {'discovernode', 'restart'}, true), '事件 ''restart'' 无法识别。')
check_error(@() bfsearch(P, 1, 'restart', 'x'), '''Restart'' 值必须为 true 或 false。')
check_error(@() bfsearch(P, 1, 1), '事件参数必须为字符串向量、字符向量或字符向量元胞数组。')
check_error(@() dfsearch(P, 1), '仅当事件参数为 ''edgetonew''、''edgetodiscovered'' 或 ''edgetofinished'' 时，才支持第二个输出。', 2)
check_error(@() bfsearch(P, 1, 'allevents'), '仅当事件参数为 ''edgetonew''、''edgetodiscovered'' 或 ''edgetofinished'' 时，才支持第二个输出。', 2)
