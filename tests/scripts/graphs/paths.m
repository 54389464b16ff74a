% Shortest paths and distances: the method choice and its refusals, parallel edges, unreached
% nodes, the output forms, on a path, a triangle, parallel edges with loops, a disconnected
% graph and a DAG; all-pairs distances against a generated oracle.
cases = distance_oracle();
for k = 1:size(cases, 1)
  [label, directed, s, t, w, expected] = cases{k, :};
  if directed
    G = digraph(s, t, w);
  else
    G = graph(s, t, w);
  end
  if isequal(distances(G), expected)
    fprintf('ok: oracle %s\n', label);
  else
    fprintf('differs: oracle %s\n', label);
    disp(distances(G))
  end
end

T = graph([1 1 2], [2 3 3], [1 6 1]);
L = graph([1 1 1 2], [1 2 2 2], [2 5 3 1]);
U = graph([1 3], [2 4]);
D = digraph([1 1 2 3], [2 3 3 4], [4 2 -3 1]);
N = graph([1 2], [2 3], [1 -1]);
C = digraph([1 3 4], [2 4 3], [1 1 -5]);
check_cases({
  @() distances(graph([1 2], [2 3])), [0 1 2; 1 0 1; 2 1 0]
  @() distances(graph), zeros(0, 0)
  @() distances(T, [3 1]), [2 1 0; 0 1 2]
  @() distances(T, zeros(1, 0)), zeros(0, 3)
  @() distances(T, 1, [3 3 2]), [2 2 1]
  @() distances(T, 'M', 'unweighted'), [0 1 1; 1 0 1; 1 1 0]
  @() distances(T, 1, 'Method', 'unw'), [0 1 1]
  @() distances(U, 1), [0 1 Inf Inf]
  @() distances(N, 'Method', 'unweighted'), [0 1 2; 1 0 1; 2 1 0]
  @() distances(digraph(zeros(3)), 'Method', 'mixed'), [0 Inf Inf; Inf 0 Inf; Inf Inf 0]
  @() distances(digraph([1 2], [2 1], [1 -1]), 'Method', 'mixed'), [0 1; -1 0]
  @() distances(graph(1, 2, 7, 3), 'Method', 'auto'), [0 7 Inf; 7 0 Inf; Inf Inf 0]
  @() nearest(graph([1 2 3], [2 3 4]), 1, 2), [2; 3]
  @() nearest(graph([1 2 3], [2 3 4]), 1, 0), zeros(0, 1)
  @() nearest(U, 1, Inf), 2
  @() nearest(T, 1, 2), [2; 3]
  @() nearest(T, 1, 1.5), 2
  @() nearest(graph([1 1 3], [2 3 4], [2 1 1]), 1, Inf), [3; 2; 4]
  @() nearest(graph([1 1 1], [4 3 2], [1 1 1]), 1, 1), [2; 3; 4]
  @() nearest(digraph([1 2 3], [2 3 4]), 3, Inf), 4
  @() nearest(digraph([1 2 3], [2 3 4]), 3, Inf, 'Direction', 'incoming'), [2; 1]
  @() nearest(graph({'a' 'b'}, {'b' 'c'}), 'a', 5), {'b'; 'c'}
  @() nearest(graph({'a' 'b'}, {'b' 'c'}), "b", 1), ["a"; "c"]
  @() nearest(C, 1, Inf), 2
  @() path_parts(@() shortestpath(C, 1, 2), 2), {[1 2], 1}
  @() path_parts(@() nearest(D, 1, Inf), 2), {[3; 4; 2], [1; 2; 4]}
  @() path_parts(@() shortestpath(T, 1, 3), 2), {[1 2 3], 2}
  @() path_parts(@() shortestpath(graph([1 1], [2 2], [5 3]), 1, 2), 3), {[1 2], 3, 2}
  @() path_parts(@() shortestpath(L, 1, 2), 3), {[1 2], 3, 3}
  @() path_parts(@() shortestpath(T, 1, 3, 'Method', 'unweighted'), 3), {[1 3], 1, 2}
  @() path_parts(@() shortestpath(D, 1, 4), 3), {[1 2 3 4], 2, [1 3 4]}
  @() path_parts(@() shortestpath(D, 1, 4, 'Method', 'acyclic'), 2), {[1 2 3 4], 2}
  @() path_parts(@() shortestpath(U, 1, 4), 3), {[], Inf, []}
  @() path_parts(@() shortestpath(T, 2, 2), 3), {2, 0, zeros(1, 0)}
  @() shortestpath(graph({'a' 'b'}, {'b' 'c'}), 'a', "c"), {'a' 'b' 'c'}
  @() shortestpath(graph({'a' 'b'}, {'b' 'c'}), 'a', 3), [1 2 3]
  @() path_parts(@() shortestpathtree(T, 1, 'OutputForm', 'vector'), 3), {[0 1 2], [0 1 2], [0 1 3]}
  @() path_parts(@() shortestpathtree(T, 1, 3, 'out', 'c'), 3), {{[1 2 3]}, 2, {[1 3]}}
  @() path_parts(@() shortestpathtree(U, 1, 'OutputForm', 'cell'), 2), {{1; [1 2]; []; []}, [0 1 Inf Inf]}
  @() path_parts(@() shortestpathtree(L, 1, 'OutputForm', 'vector'), 3), {[0 1], [0 3], [0 3]}
  @() path_parts(@() shortestpathtree(digraph([1 2 3], [3 3 4]), [1 2], 4, 'OutputForm', 'vector'), 3), ...
      {[3 3 4 0], [2 2], [1 2 3 0]}
  @() path_parts(@() shortestpathtree(D, 1, 'OutputForm', 'vector', 'Method', 'mixed'), 2), {[0 1 2 3], [0 4 1 2]}
  @() isnan(shortestpathtree(T, 2, 2, 'OutputForm', 'vector')), [true false true]
});

% The tree form: a digraph of G's nodes whose edges point away from the source and carry the
% weights of the edges used; E marks those edges of G.
[TR, d, E] = shortestpathtree(L, 1);
check_cases({
  @() isdirected(TR), true
  @() findedge(TR, 1, 2) > 0, true
  @() getfield(getedges(TR), 'Weight'), 3
  @() E, [false; false; true; false]
  @() d, [0 3]
});
[TR, d, E] = shortestpathtree(digraph([1 2 3], [3 3 4], [1 1 1]), [1 2], 4);
check_cases({
  @() getfield(getedges(TR), 'EndNodes'), {'1' '3'; '2' '3'; '3' '4'}
  @() numnodes(TR), 4
  @() E, [true; true; true]
  @() d, [2 2]
});

check_error(@() shortestpath(N, 1, 3), '图形边权重必须为非负值。')
check_error(@() shortestpath(N, 1, 3, 'Method', 'positive'), '图形边权重必须为非负值。')
check_error(@() shortestpath(N, 1, 3, 'Method', 'mixed'), '指定算法为 ''mixed'' 时只支持传入有向图。')
check_error(@() shortestpath(T, 1, 3, 'Method', 'acyclic'), '当 Method 值为 ''acyclic'' 时，有向图必须是无环的。')
check_error(@() shortestpath(C, 3, 4), '未定义最短路径距离，因为图形包含负循环。')
check_error(@() shortestpath(C, 3, 4, 'Method', 'mixed'), '图中包含负循环，不能指定 ''mixed'' 方法。')
check_error(@() shortestpath(T, 1, 3, 'Method'), '参数名称必须为 ''Method''。')
check_error(@() shortestpath(T, 1, 3, 'method', 'auto'), '参数名称必须为 ''Method''。')
check_error(@() shortestpath(T, 1, 3, 'Method', 'a'), '输入具有多义性： ''a''')
check_error(@() shortestpath(T, 1, 3, 'Method', 'fast'), 'Method 值必须为 ''auto''、''unweighted''、''positive'' 或 ''mixed''。')
check_error(@() shortestpath(T, [1 2], 3), '只能指定一个源节点和一个目标节点。')
check_error(@() shortestpath(T, {1}, 3), '源节点和一个目标节点必须为数值向量或节点名称。')
check_error(@() shortestpath(3, 1, 3), '只支持输入 Graph 对象。')
check_error(@() shortestpath(graph(1, 2, NaN), 1, 2, 'Method', 'unweighted'), '图的边权重不能包含 NaN。')
check_error(@() distances(N), '图形边权重必须为非负值。')
check_error(@() distances(N, 'Method', 'positive'), '只有当所有边权重都为非负值时，Method 值才能为 ''positive''。')
check_error(@() distances(N, 'Method', 'mixed'), '指定算法为 ''mixed'' 时只支持传入有向图。')
check_error(@() distances(graph(1, 2, [], 3), 'Method', 'mixed'), '指定算法为 ''mixed'' 时只支持传入有向图。')
check_error(@() distances(C), '未定义最短路径距离，因为图形包含负循环。')
check_error(@() distances(digraph(1, 1, -1), 'Method', 'mixed'), '图中包含负循环，不能指定 ''mixed'' 方法。')
check_error(@() distances(graph(1, 2, NaN), 'Method', 'unweighted'), '图的边权重不能包含 NaN。')
check_error(@() distances(T, 'methods'), '图形未包含名为 ''methods'' 的节点。')
check_error(@() distances(T, {1}), '节点 ID 必须为数值向量或节点名称 (指定为字符串数组或字符向量元胞数组)。')
check_error(@() distances(T, 4), '数值节点 ID 必须为不大于图中的节点数(3)的正整数。')
check_error(@() nearest(C, 4, Inf, 'Direction', 'incoming'), '未定义最短路径距离，因为图形包含负循环。')
check_error(@() nearest(T, 1, 1, 'Direction', 'outgoing'), '只能为有向图指定 ''Direction'' 选项。')
check_error(@() nearest(T, [1 2], 1), '必须指定一个源节点。')
check_error(@() nearest(T, [], 1), '必须指定一个源节点。')
check_error(@() nearest(T, 1, NaN), '距离必须为实数标量。')
check_error(@() nearest(T, 1, [1 2]), '距离必须为实数标量。')
check_error(@() nearest(N, 1, 1), '图形边权重必须为非负值。')
check_error(@() nearest(T, 1), '输入参数过少。')
check_error(@() shortestpathtree(T, [1 2], [2 3]), '源节点或目标节点必须为标量。')
check_error(@() shortestpathtree(T, [1 2]), '源节点或目标节点必须为标量。')
check_error(@() shortestpathtree(T, {1}), '源节点 ID 必须是数值节点索引或节点名称。')
check_error(@() shortestpathtree(T, 1, {1}), '目标节点 ID 必须是数值节点索引或节点名称。')
check_error(@() shortestpathtree(T, 1, 'Method'), '图形未包含名为 ''Method'' 的节点。')
check_error(@() shortestpathtree(T, 1, 'Method', 'a'), 'a 可能匹配多个选项值，请输入完整的字符串以消除歧义。')
