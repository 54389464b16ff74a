% All cycles and all paths: order, de-duplication by edge set, parallel edges, self-loops,
% the limits, the output forms, a long path, and the refusals.
g = graph([1 1 2], [2 3 3]);
M = graph([1 1 2], [2 2 2]);
D = digraph([1 2 2], [2 1 2]);
N = graph({'a' 'b' 'c'}, {'b' 'c' 'a'});
K = graph([1 1 1 2 2 3], [2 3 4 3 4 4]);
n = 1e5;
P = graph(1:n-1, 2:n);
check_cases({
  @() allcycles(g), {{'1' '2' '3'}}
  @() path_parts(@() allcycles(g), 2), {{{'1' '2' '3'}}, {[1 3 2]}}
  @() path_parts(@() allcycles(M), 2), {{{'1' '2'}; {'2'}}, {[1 2]; 3}}
  @() path_parts(@() allcycles(D), 2), {{{'1' '2'}; {'2'}}, {[1 2]; 3}}
  @() allcycles(graph([1 2], [2 3])), cell(0, 1)
  @() allcycles(graph), cell(0, 1)
  @() allcycles(N), {{'a' 'b' 'c'}}
  @() numel(allcycles(K)), 7
  @() allcycles(K, 'MaxNumCycles', 1), {{'1' '2' '3'}}
  @() allcycles(K, 'MaxNumCycles', 0), cell(0, 1)
  @() numel(allcycles(K, 'mincyclelength', 4)), 3
  @() numel(allcycles(K, 'MaxCycleLength', 3)), 4
  @() allcycles(K, 'MinCycleLength', 4, 'MaxCycleLength', 3), cell(0, 1)
  @() numel(allpaths(g, 1, 3)), 2
  @() path_parts(@() allpaths(g, 1, 3), 2), {{[1 2 3]; [1 3]}, {[1 3]; 2}}
  @() path_parts(@() allpaths(g, 1, 1), 2), {{[1 2 3 1]}, {[1 3 2]}}
  @() allpaths(graph(1, 2), 1, 1), cell(0, 1)
  @() allpaths(M, 1, 1), {[1 2 1]}
  @() allpaths(graph(1, 1), 1, 1), {[1 1]}
  @() allpaths(digraph([1 2], [2 3]), 3, 1), cell(0, 1)
  @() allpaths(N, 'a', 3), {{'a' 'b' 'c'}; {'a' 'c'}}
  @() allpaths(N, "a", 'c'), {["a" "b" "c"]; ["a" "c"]}
  @() allpaths(N, 1, 'c'), {[1 2 3]; [1 3]}
  @() allpaths(K, 1, 4, 'MaxNumPaths', 2), {[1 2 3 4]; [1 2 4]}
  @() allpaths(K, 1, 4, 'MaxPathLength', 1), {[1 4]}
  @() numel(allpaths(K, 1, 4, 'MinPathLength', 3)), 2
  @() cellfun(@numel, allpaths(P, 1, n)), n
});
check_error(@() allcycles(K, 'MaxNumCycles', -1), 'MaxNumCycles 应为 非负。')
check_error(@() allcycles(K, 'maxc', 0), 'MaxCycleLength 应为 正值。')
check_error(@() allcycles(K, 'MinCycleLength', 0), 'MinCycleLength 应为 正值。')
check_error(@() allpaths(K, 1, 2, 'MaxNumPaths', -1), 'MaxNumPaths 应为 非负。')
check_error(@() allpaths(K, 1, 2, 'MaxPathLength', 0), 'MaxPathLength 应为 正值。')
check_error(@() allpaths(K, 1, 2, 'MinPathLength', 0), 'MinPathLength 应为 正值。')
check_error(@() allpaths(K, [1 2], 3), '必须指定一个源节点和一个目标节点。')
check_error(@() allpaths(K, 1, []), '必须指定一个源节点和一个目标节点。')
check_error(@() allpaths(K, true, 2), '节点 ID 必须是数值节点索引或节点名称。')
check_error(@() allpaths(K, 1, 5), '数值节点 ID 必须为不大于图中的节点数(4)的正整数。')
check_error(@() allpaths(3, 1, 2), '只支持输入 Graph 对象。')
check_error(@() allcycles(3), '只支持输入 Graph 对象。')
check_error(@() allcycles(K), '输出参数过多。', 3)
check_error(@() allpaths(K, 1), '输入参数过少。')

% Cycle bases: parallel edges and self-loops first, then one cycle per edge outside the
% forest, from its second end along the forest back to its first.
check_cases({
  @() path_parts(@() cyclebasis(graph([1 2 1], [2 3 3])), 2), {{[3 1 2]}, {[3 2 1]}}
  @() path_parts(@() cyclebasis(graph([1 1], [2 2])), 2), {{[1 2]}, {[1 2]}}
  @() path_parts(@() cyclebasis(graph([1 1 1], [2 2 2])), 2), {{[1 2]; [1 2]}, {[1 2]; [1 3]}}
  @() path_parts(@() cyclebasis(graph([1 2 2 3], [2 3 3 3])), 2), {{[2 3]; 3}, {[2 3]; 4}}
  @() path_parts(@() cyclebasis(graph([1 2 3 3 3], [2 3 3 3 4])), 2), {{3; 3}, {4; 3}}
  @() cyclebasis(K), {[3 1 2]; [4 1 2]; [4 1 3]}
  @() cyclebasis(graph({'a' 'b' 'c'}, {'b' 'c' 'a'})), {[3 1 2]}
  @() cyclebasis(graph([1 2 4], [2 3 5])), cell(0, 1)
  @() cyclebasis(graph([], [], [], 3)), cell(0, 1)
  @() cyclebasis(graph), cell(0, 1)
  @() numel(cyclebasis(graph([1 2 3 4 5 1 2], [2 3 4 5 1 3 5]))), 3
});
check_error(@() cyclebasis(digraph(1, 2)), '输入图形必须为无向图。')
check_error(@() cyclebasis(3), '输入图形必须为无向图。')
check_error(@() cyclebasis(K, 1), '输入参数过多。')
check_error(@() cyclebasis(K), '输出参数过多。', 3)

% Every basis cycle is a closed walk: edge k joins nodes k-1 and k, edge 1 the last and the
% first; their number is edges - nodes + components.
B = graph([1 1 2 2 3 4 5 5 6 7 7 8 8], [2 5 3 6 4 8 6 6 7 7 8 9 1], [], 10);
[c, e] = cyclebasis(B);
[s, t] = findedge(B);
closed = numel(c) == numedges(B) - numnodes(B) + max(conncomp(B));
for k = 1:numel(c)
  nodes = c{k};
  ends = sort([s(e{k}) t(e{k})], 2);
  walk = sort([nodes([end 1:end-1]); nodes]', 2);
  closed = closed && isequal(ends, walk);
end
check_cases({@() closed, true});
