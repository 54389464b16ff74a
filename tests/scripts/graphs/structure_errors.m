% The degree, neighbour and matrix builtins refuse bad arguments with their messages.
U = graph([1 1 2], [2 1 3], [], {'a' 'b' 'c'});
D = digraph([1 1 2], [2 2 3]);
M = graph([1 1], [2 2]);
cases = {
  @() degree(),                          '输入参数过少。',                           1
  @() degree(U, 1, 2),                   '输入参数过多。',                           1
  @() degree(U),                         '输出参数过多。',                           2
  @() degree(digraph(1, 2)),             '只支持输入无向图。',                       1
  @() degree(5),                         '只支持输入无向图。',                       1
  @() indegree(U),                       '只支持输入有向图。',                       1
  @() outdegree(U),                      '只支持输入有向图。',                       1
  @() degree(U, true),                   '节点 ID 必须是数值节点索引或节点名称。',   1
  @() degree(U, 4),                      '数值节点 ID 必须为不大于图中的节点数(3)的正整数。', 1
  @() degree(U, 'z'),                    '图形未包含名为 ''z'' 的节点。',            1
  @() inedges(U, 1),                     '根据约定，无向图中的节点仅包含出向边。请改用 outedges。', 1
  @() inedges(5, 1),                     '根据约定，无向图中的节点仅包含出向边。请改用 outedges。', 1
  @() outedges(5, 1),                    '只支持输入 Graph 对象。',                  1
  @() outedges(U, 1),                    '输出参数过多。',                           3
  @() outedges(U),                       '输入参数过少。',                           1
  @() outedges(U, [1 2]),                '节点 ID 必须为不大于图中的节点数(3)的正整数标量。', 1
  @() outedges(U, []),                   '节点 ID 必须为不大于图中的节点数(3)的正整数标量。', 1
  @() outedges(U, 0),                    '数值节点 ID 必须为不大于图中的节点数(3)的正整数。', 1
  @() outedges(U, 2.5),                  '数值节点 ID 必须为不大于图中的节点数(3)的正整数。', 1
  @() outedges(U, true),                 '节点 ID 必须是数值节点索引或节点名称。',   1
  @() predecessors(U, 1),                '只支持输入有向图。',                       1
  @() successors(D, 1),                  '输出参数过多。',                           2
  @() predecessors(D, [1 2]),            '数值节点 ID 必须为不大于图中的节点数(3)的正整数标量。', 1
  @() predecessors(D, {'a' 'b'}),        '数值节点 ID 必须为不大于图中的节点数(3)的正整数标量。', 1
  @() successors(D, 'q'),                '图形未包含名为 ''q'' 的节点。',            1
  @() graphneighbors(D, 1),              '有向图不支持节点邻点，请改用 predecessors 或 successors。', 1
  @() graphneighbors(D, true),           '有向图不支持节点邻点，请改用 predecessors 或 successors。', 1
  @() graphneighbors(U, [1 2]),          '节点 ID 必须为正整数标量。',               1
  @() graphneighbors(U, []),             '节点 ID 必须为正整数标量。',               1
  @() graphneighbors(U, true),           '节点 ID 必须是数值节点索引或节点名称。',   1
  @() adjacency(),                       '输入参数过少。',                           1
  @() adjacency(U, 1, 2),                '输入参数过多。',                           1
  @() adjacency(U),                      '输出参数过多。',                           2
  @() adjacency(5),                      '只支持输入 Graph 对象。',                  1
  @() adjacency(U, 'Weighted'),          '第二个输入必须为 ''weighted'' 或长度等于边数的双精度边权重向量。', 1
  @() adjacency(U, ''),                  '第二个输入必须为 ''weighted'' 或长度等于边数的双精度边权重向量。', 1
  @() adjacency(U, ["weighted" "x"]),    '第二个输入必须为 ''weighted'' 或长度等于边数的双精度或逻辑边权重向量。', 1
  @() adjacency(U, ['ab'; 'cd']),        '第二个输入必须为 ''weighted'' 或长度等于边数的双精度或逻辑边权重向量。', 1
  @() adjacency(U, int32([1 2 3])),      '第二个输入必须为 ''weighted'' 或长度等于边数的双精度或逻辑边权重向量。', 1
  @() adjacency(U, [1 2]),               '边权重必须为长度等于边数的双精度或逻辑向量。', 1
  @() adjacency(M, 'weighted'),          '只有简单图才支持加权邻接矩阵。',           1
  @() adjacency(graph([1 1], [1 1]), [1 2]), '只有简单图才支持加权邻接矩阵。',       1
  @() incidence(U),                      '没有为具有自环的图定义图的关联矩阵。',     1
  @() incidence(digraph(2, 2)),          '没有为具有自环的图定义图的关联矩阵。',     1
  @() incidence(5),                      '只支持输入 Graph 对象。',                  1
  @() incidence(M, 1),                   '输入参数过多。',                           1
  @() laplacian(D),                      '输入图形必须为无向图。',                   1
  @() laplacian(5),                      '只支持输入 Graph 对象。',                  1
  @() laplacian(M),                      '图不能具有自环或重边。',                   1
  @() laplacian(graph(1, 1)),            '图不能具有自环或重边。',                   1
  @() laplacian(M),                      '输出参数过多。',                           2
};
for k = 1:size(cases, 1)
  check_error(cases{k, :});
end
