% rmnode, rmedge, subgraph, reordernodes, flipedge, setedgeprop, setnodeprop and simplify refuse
% bad arguments with their messages; the graph given stays as it was.
G = graph([1 2 3], [2 3 1], [], {'a' 'b' 'c'});      % three nodes, edges 1-2, 1-3, 2-3
D = digraph([1 2], [2 3]);
C = setedgeprop(setnodeprop(G, 1, 'Tag', int8([1 2])), 1, 'Color', [1 2 3]);
cases = {
  @() rmnode(G),                         '输入参数过少。',                           1
  @() rmnode(G, 1, 2),                   '输入参数过多。',                           1
  @() rmnode(G, 1),                      '输出参数过多。',                           2
  @() rmnode(5, true),                   '只支持输入 Graph 对象。',                  1
  @() rmnode(G, true),                   '节点 ID 必须是数值节点索引或节点名称。',   1
  @() rmnode(G, 1i),                     '节点 ID 必须是数值节点索引或节点名称。',   1
  @() rmnode(G, 7),                      '数值节点 ID 必须为不大于图中的节点数(3)的正整数。', 1
  @() rmnode(G, [2 100]),                '数值节点 ID 必须为不大于图中的节点数(3)的正整数。', 1
  @() rmnode(G, 0),                      '数值节点 ID 必须为不大于图中的节点数(3)的正整数。', 1
  @() rmnode(G, NaN),                    '数值节点 ID 必须为不大于图中的节点数(3)的正整数。', 1
  @() rmnode(G, int16(-3)),              '数值节点 ID 必须为不大于图中的节点数(3)的正整数。', 1
  @() rmnode(G, 'z'),                    '图形未包含名为 ''z'' 的节点。',            1
  @() rmnode(graph({'a'}, {'b'}), 'z'),  '图形未包含名为 ''z'' 的节点。',            1
  @() rmedge(G),                         '输入参数过少。',                           1
  @() rmedge(G, 1, 2, 3, 4, 5),          '输入参数过多。',                           1
  @() rmedge(G, 1),                      '输出参数过多。',                           2
  @() rmedge(5, 1),                      '只支持输入 Graph 对象。',                  1
  @() rmedge(G, 0),                      '边索引 ID 必须为不大于图中的边数(3)的正整数。', 1
  @() rmedge(G, 1.5),                    '边索引 ID 必须为不大于图中的边数(3)的正整数。', 1
  @() rmedge(G, 4),                      '边索引 ID 必须为不大于图中的边数(3)的正整数。', 1
  @() rmedge(G, 'a'),                    '边索引必须为不大于图中的边数(3)的正整数。', 1
  @() rmedge(G, true),                   '边索引必须为不大于图中的边数(3)的正整数。', 1
  @() rmedge(G, 'a', 2),                 '节点 ID 必须均为不大于图中的节点数(3)的正整数或均为节点名称。', 1
  @() rmedge(G, 1, 'optimized', true),   '节点 ID 必须均为不大于图中的节点数(3)的正整数或均为节点名称。', 1
  @() rmedge(G, [1 2], [3 1 2]),         '源节点和目标节点的元素数目必须相同，除非一个节点为标量。', 1
  @() rmedge(G, 1, 4),                   '数值节点 ID 必须为不大于图中的节点数(3)的正整数。', 1
  @() subgraph(G),                       '输入参数过少。',                           1
  @() subgraph(G, 1, 2),                 '输入参数过多。',                           1
  @() subgraph(G, 1),                    '输出参数过多。',                           2
  @() subgraph(5, {1}),                  '只支持输入 Graph 对象。',                  1
  @() subgraph(G, {1}),                  '节点 ID 必须是数值节点索引或节点名称。',   1
  @() subgraph(G, struct()),             '节点 ID 必须是数值节点索引或节点名称。',   1
  @() subgraph(G, logical([1; 0; 1])),   '节点必须为唯一节点索引向量、唯一节点名称向量，或者为长度等于节点数的逻辑向量。', 1
  @() subgraph(G, logical([1 0])),       '节点必须为唯一节点索引向量、唯一节点名称向量，或者为长度等于节点数的逻辑向量。', 1
  @() subgraph(G, true(2)),              '节点必须为唯一节点索引向量、唯一节点名称向量，或者为长度等于节点数的逻辑向量。', 1
  @() subgraph(G, [2 2]),                '节点必须为唯一节点索引向量、唯一节点名称向量，或者为长度等于节点数的逻辑向量。', 1
  @() subgraph(G, {'a' 'a'}),            '节点必须为唯一节点索引向量、唯一节点名称向量，或者为长度等于节点数的逻辑向量。', 1
  @() subgraph(G, 4),                    '数值节点 ID 必须为不大于图中的节点数(3)的正整数。', 1
  @() subgraph(G, 1.5),                  '数值节点 ID 必须为不大于图中的节点数(3)的正整数。', 1
  @() subgraph(G, "q"),                  '图形未包含名为 ''q'' 的节点。',            1
  @() reordernodes(G),                   '输入参数过少。',                           1
  @() reordernodes(G, [1 2 3]),          '输出参数过多。',                           3
  @() reordernodes(5, 1),                '只支持输入 Graph 对象。',                  1
  @() reordernodes(G, true(1, 3)),       '节点 ID 必须是数值节点索引或节点名称。',   1
  @() reordernodes(G, [1 1 2]),          'Order 必须为包含所有节点 ID (不含重复项)的向量。', 1
  @() reordernodes(G, [1 2]),            'Order 必须为包含所有节点 ID (不含重复项)的向量。', 1
  @() reordernodes(G, [0 1 2]),          '数值节点 ID 必须为不大于图中的节点数(3)的正整数。', 1
  @() reordernodes(G, {'c' 'a' 'x'}),    '图形未包含名为 ''x'' 的节点。',            1
  @() flipedge(),                        '输入参数过少。',                           1
  @() flipedge(D, 1, 2, 3),              '输入参数过多。',                           1
  @() flipedge(D),                       '输出参数过多。',                           2
  @() flipedge(5),                       '只支持输入 Graph 对象。',                  1
  @() flipedge(G),                       '输入图形必须为有向图。',                   1
  @() flipedge(D, true),                 '边索引必须为数值。',                       1
  @() flipedge(D, 3),                    '边索引 ID 必须为不大于图中的边数(2)的正整数。', 1
  @() flipedge(D, 1, 3),                 '边（1，3）不存在。',                       1
  @() flipedge(D, 1, 'b'),               '节点 ID 必须均为不大于图中的节点数(3)的正整数或均为节点名称。', 1
  @() flipedge(D, [1 2], [2 3 1]),       '源节点和目标节点的元素数目必须相同，除非一个节点为标量。', 1
  @() setedgeprop(G, 1, 'Weight'),       '输入参数过少。',                           1
  @() setedgeprop(G, 1, 'Color', 1),     '输出参数过多。',                           2
  @() setedgeprop(G, 1, 2, 'Weight'),    '参数数目错误。属性名后需要输入对应的属性值参数。', 1
  @() setedgeprop(G, 'a', 'Weight', 5),  '参数数目错误。属性名后需要输入对应的属性值参数。', 1
  @() setedgeprop(G, true, 'Color', 1),  '边索引必须为正整数。',                     1
  @() setedgeprop(5, 1, 'Color', 1),     '只支持输入 Graph 对象。',                  1
  @() setedgeprop(G, 0, 'Color', 1),     '边索引 ID 必须为不大于图中的边数(3)的正整数。', 1
  @() setedgeprop(G, NaN, 'Color', 1),   '边索引 ID 必须为不大于图中的边数(3)的正整数。', 1
  @() setedgeprop(G, 4, 'Color', 1),     '边索引 ID 必须为不大于图中的边数(3)的正整数。', 1
  @() setedgeprop(G, [1 2], [3 1 2], 'Color', 1), '源节点和目标节点的元素数目必须相同，除非一个节点为标量。', 1
  @() setedgeprop(G, [], 2, 'Color', 1), '源节点和目标节点不能为空。',               1
  @() setedgeprop(D, 2, 1, 'Color', 1),  '节点 2 和节点 1 之间不存在边。',           1
  @() setedgeprop(G, 1, 'Color', 1, 5, 1), '指定的属性名和属性值应以键值对形式输入。', 1
  @() setedgeprop(G, 1, ["a" "b"], 1),   '指定的属性名和属性值应以键值对形式输入。', 1
  @() setedgeprop(G, 1, 'EndNodes', 1),  '不允许修改 EndNodes 属性值。',             1
  @() setedgeprop(G, [1 2 3], 'Color', [1; 2]), '输入属性值行数需和边索引数相等。',  1
  @() setedgeprop(G, 1, 'Weight', int32(1)), '图形边权重必须为双精度或单精度的实数非稀疏值。', 1
  @() setedgeprop(G, 1, 'Weight', 1i),   '图形边权重必须为双精度或单精度的实数非稀疏值。', 1
  @() setedgeprop(G, [1 2], 'Weight', [1 2]), '图形边权重必须为列向量。',            1
  @() setedgeprop(G, [], 'Weight', []),  '图形边权重必须为列向量。',                 1
  @() setedgeprop(C, 2, 'Color', int8([1 2 3])), '修改已知属性时，值大小和类型需保持一致。', 1
  @() setedgeprop(C, 2, 'Color', [1 2]), '修改已知属性时，值大小和类型需保持一致。', 1
  @() setedgeprop(C, 1, 'Color', [1 2 3], 'Weight', 'x'), '图形边权重必须为双精度或单精度的实数非稀疏值。', 1
  @() setnodeprop(G, 1, 'Color'),        '输入参数过少。',                           1
  @() setnodeprop(G, 1, 'Color', 1),     '输出参数过多。',                           2
  @() setnodeprop(5, 1, 'Color', 5, 'Size'), '只支持输入 Graph 对象。',              1
  @() setnodeprop(G, 1, 'Color', 5, 'Size'), '参数数目错误。属性名后需要输入对应的属性值参数。', 1
  @() setnodeprop(G, true, 'Color', 5),  '节点 ID 必须是数值节点索引或节点名称。',   1
  @() setnodeprop(G, 4, 'Color', 5),     '数值节点 ID 必须为不大于图中的节点数(3)的正整数。', 1
  @() setnodeprop(G, 'z', 'Color', 5),   '图形未包含名为 ''z'' 的节点。',            1
  @() setnodeprop(G, 1, {'x'}, 5),       '指定的属性名和属性值应以键值对形式输入。', 1
  @() setnodeprop(G, [1 2 3], 'Color', [1; 2]), '输入属性值行数需和节点索引数相等。', 1
  @() setnodeprop(G, [1 2], 'Name', "x"), '不允许指定重复的节点名称。',              1
  @() setnodeprop(G, [1 2], 'Name', ["x"; "x"]), '不允许指定重复的节点名称。',       1
  @() setnodeprop(G, 1, 'Name', 'b'),    '指定节点名称 ''b'' 已存在。',              1
  @() setnodeprop(G, 1, 'Name', 'a'),    '指定节点名称 ''a'' 已存在。',              1
  @() setnodeprop(G, [1 2], 'Name', {'b' 'a'}), '指定节点名称 ''b'' 已存在。',       1
  @() setnodeprop(C, 2, 'Tag', [1 2]),   '修改已知属性时，值大小和类型需保持一致。', 1
  @() setnodeprop(C, 2, 'Tag', int8(1)), '修改已知属性时，值大小和类型需保持一致。', 1
  @() simplify(),                        '输入参数过少。',                           1
  @() simplify(5),                       '只支持输入 Graph 对象。',                  1
  @() simplify(G, 'median'),             '输入参数过多。',                           1
  @() simplify(G, 'keepselfloops', 'first'), '输入参数过多。',                       1
  @() simplify(G, 'first', 'AggregationVariables', 'Weight'), '输入参数过多。',      1
  @() simplify(G, 'min', 'PickVariable'), '输入参数过多。',                          1
  @() simplify(G, 'min', 'PickVariable', 'Nope'), '图形边权重必须为双精度或单精度的实数非稀疏值。', 1
  @() simplify(G, 'min', 'PickVariable', 5), '图形边权重必须为双精度或单精度的实数非稀疏值。', 1
  @() simplify(C, 'max', 'PickVariable', 'Color'), '图形边权重必须为双精度或单精度的实数非稀疏值。', 1
  @() simplify(G, 'sum', 'AggregationVariables', {'Weight' 'EndNodes'}), '图形边权重必须为双精度或单精度的实数非稀疏值。', 1
};
for k = 1:size(cases, 1)
  check_error(cases{k, :});
end
% Nothing changed the graphs.
check_graph('G', G, false, {'a' 'b' 'c'}, [1 2; 1 3; 2 3], 'none')
check_graph('D', D, true, {'1' '2' '3'}, [1 2; 2 3], 'none')
