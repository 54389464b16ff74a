% Maximum flows by the three algorithms: parallel and antiparallel edges, self-loops, infinite
% capacities, unreachable targets, the flow graph, the cut sides and their forms, the refusals.
A = digraph([1 1 2 2 3], [2 3 3 4 4], [3 2 1 2 3]);
F = digraph([1 1 2], [2 3 3], [Inf 1 Inf]);
W = digraph([1 2], [2 1], [2 3]);
N = digraph({'a' 'b' 'c'}, {'b' 'c' 'd'}, [1 2 3]);
check_cases({
  @() maxflow(digraph([1 2], [2 3], [4 2]), 1, 3), 2
  @() maxflow(digraph([1 1], [2 2]), 1, 2), 2
  @() maxflow(A, 1, 4), 5
  @() maxflow(A, 1, 4, 'augmentpath'), 5
  @() maxflow(A, 1, 4, 'p'), 5
  @() maxflow(A, 1, 4, 'SearchTrees'), 5
  @() maxflow(A, 4, 1), 0
  @() maxflow(digraph([1 1 2], [1 2 3], [7 1 1]), 1, 3), 1
  @() maxflow(graph([1 2 1], [2 3 3], [3 1 1]), 1, 3), 2
  @() maxflow(graph([1 2], [2 1], [1 2]), 2, 1), 3
  @() maxflow(F, 1, 3), Inf
  @() maxflow(digraph([1 2], [2 3], [Inf 5]), 1, 3), 5
  @() maxflow(W, 1, 2), 2
  @() maxflow(digraph([1 2], [2 1], [2 0]), 1, 2, 'augmentpath'), 2
  @() maxflow(digraph([1 2], [2 1], [2 0]), 1, 2, 'pushrelabel'), 2
  @() maxflow(N, 'a', "d"), 1
});

[mf, GF] = maxflow(F, 1, 3);
[~, GP] = maxflow(digraph([1 1], [2 2]), 1, 2);
[~, GU] = maxflow(graph([1 2 1], [2 3 3], [3 1 1]), 3, 1);
[~, GZ, cs, ct] = maxflow(digraph([1 2 3], [2 3 4], [1 0 1]), 1, 4);
check_cases({
  @() getfield(getedges(GF), 'Weight'), [Inf; 1; Inf]
  @() getfield(getedges(GP), 'Weight'), 2
  @() getfield(getedges(GU), 'EndNodes'), {'2' '1'; '3' '1'; '3' '2'}
  @() getfield(getedges(GU), 'Weight'), [1; 1; 1]
  @() isdirected(GU), true
  @() numedges(GZ), 0
  @() numnodes(GZ), 4
  @() cs, [1; 2]
  @() ct, [3; 4]
});
[~, ~, cs, ct] = maxflow(N, 'a', 'd');
[~, ~, ss, st] = maxflow(N, "a", "d");
[~, ~, ms] = maxflow(N, 1, "d");
check_cases({
  @() cs, {'a'}
  @() ct, {'b'; 'c'; 'd'}
  @() ss, "a"
  @() st, ["b"; "c"; "d"]
  @() ms, 1
});

check_error(@() maxflow(A, 1, 1), '源节点和目标节点不能相同。')
check_error(@() maxflow(N, 1, 'a'), '源节点和目标节点不能相同。')
check_error(@() maxflow(A, [1 2], 4), '节点 ID 必须为不大于图中的节点数(4)的正整数标量。')
check_error(@() maxflow(A, true, 4), '节点 ID 必须为不大于图中的节点数(4)的正整数标量。')
check_error(@() maxflow(graph(1, 2), 1, 2, 'searchtrees'), '仅在 G 为有向图时可指定 algorithm 参数。')
check_error(@() maxflow(A, 1, 4, ''), '选项必须为 ''searchtrees''、''augmentpath'' 或 ''pushrelabel''。')
check_error(@() maxflow(A, 1, 4, 3), '选项必须为 ''searchtrees''、''augmentpath'' 或 ''pushrelabel''。')
check_error(@() maxflow(A, 1, 4, 'flow'), '选项必须为 ''searchtrees''、''augmentpath'' 或 ''pushrelabel''。')
check_error(@() maxflow(W, 1, 2, 'augmentpath'), '输入图具有两个非零权重的双循环。')
check_error(@() maxflow(W, 1, 2, 'pushrelabel'), '输入图具有两个非零权重的双循环。')
check_error(@() maxflow(digraph(1, 2, -Inf), 1, 2), '图的边权重必须为非负值。')
check_error(@() maxflow(digraph(1, 2, NaN), 1, 2), '图的边权重不能包含 NaN。')
check_error(@() maxflow(3, 1, 2), '只支持输入 Graph 对象。')
check_error(@() maxflow(A, 1), '输入参数过少。')

% Against the generated oracle, by every algorithm that the graph allows.
cases = flow_oracle();
for k = 1:size(cases, 1)
  [label, directed, s, t, w, source, target, expected] = cases{k, :};
  if directed
    G = digraph(s, t, w);
    algorithms = {'searchtrees', 'augmentpath', 'pushrelabel'};
  else
    G = graph(s, t, w);
    algorithms = {};
  end
  got = maxflow(G, source, target);
  for a = 1:numel(algorithms)
    got(end + 1) = maxflow(G, source, target, algorithms{a});
  end
  if all(got == expected)
    fprintf('ok: oracle %s\n', label);
  else
    fprintf('differs: oracle %s: %s\n', label, mat2str(got));
  end
end
