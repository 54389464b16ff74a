% addedge and addnode refuse bad arguments with their messages and leave the graph as it was.
G = graph([1 2], [2 3]);
W = graph([1 2], [2 3], [4 5]);
N4 = graph([1 2], [2 3], [], {'a' 'b' 'Node4'});
N5 = graph([1 2], [2 4], [], {'a' 'b' 'c' 'Node5'});
P = graph(table([1 2; 2 3], [1; 2], 'VariableNames', {'EndNodes' 'Color'}));
C = graph([1 2], [2 3], [], table([1; 2; 3], 'VariableNames', {'Color'}));
cases = {
  @() addedge(G),                                  '输入参数过少。',                         1
  @() addedge(G, 1, 2, 3, 4),                      '输入参数过多。',                         1
  @() addedge(G, 1, 2),                            '输出参数过多。',                         2
  @() addedge(5, 1, 2),                            '只支持输入 Graph 对象。',                1
  @() addedge(G, 1, 'A'),                          '节点 ID 必须均为数值向量或均为节点名称 (指定为字符串数组或字符向量元胞数组)。', 1
  @() addedge(G, true, 1),                         '节点 ID 必须均为数值向量或均为节点名称 (指定为字符串数组或字符向量元胞数组)。', 1
  @() addedge(G, [1 2], [2 3 4]),                  '起始节点和目标节点数组大小必须一致或为标量。', 1
  @() addedge(G, 0, 1),                            '源节点必须为由正整数节点索引组成的数值数组。', 1
  @() addedge(G, 1, 2.5),                          '目标节点必须为由正整数节点索引组成的数值数组。', 1
  @() addedge(G, 2^64, 1),                         '源节点必须为由正整数节点索引组成的数值数组。', 1
  @() addedge(N4, 1, 4),                           '新节点的默认名称与现有节点名称相同。请为新节点指定唯一节点名称。', 1
  @() addedge(G, 1, 2, 3),                         '无法向未加权的图形中添加加权的边。',     1
  @() addedge(W, 1, 2),                            '向加权图形中添加边时必须指定权重。',     1
  @() addedge(W, [], []),                          '向加权图形中添加边时必须指定权重。',     1
  @() addedge(W, 1, [2 3], int32(5)),              '数据类型无效。权重必须为双精度或单精度值。', 1
  @() addedge(W, 1, [2 3], [1 2 3]),               'Weights 参数必须具有对应于每个指定边的元素，或者可以为标量。', 1
  @() addedge(P, 1, 3, table([1 3], 'VariableNames', {'EndNodes'})), 'EndNodes 的定义重复。请使用两个输入或从 EdgeTable 中删除变量 EndNodes。', 1
  @() addedge(P, 1, 3, table([1; 2], 'VariableNames', {'Color'})), '要为新添加边赋予 EdgeTable 中属性，行数必须与 s，t 指定边数相同。', 1
  @() addedge(W, 1, 3, table(int8(1), 'VariableNames', {'Weight'})), '图形边权重必须为双精度或单精度的实数非稀疏值。', 1
  @() addedge(W, 1, 3, table([1 2], 'VariableNames', {'Weight'})), '表变量 Weight 只能为列向量。', 1
  @() addedge(P, 1, 3, table(1, 2, 'VariableNames', {'Color' 'Weight'})), '无法向未加权的图形中添加加权的边。', 1
  @() addedge(W, 1, 3, table(1, 'VariableNames', {'Color'})), '向加权图形中添加边时必须指定权重。', 1
  @() addedge(P, 1, 3, table(1, 2, 'VariableNames', {'Color' 'Size'})), 'EdgeTable 中的表变量名称、顺序和大小必须与图匹配。', 1
  @() addedge(P, 1, 3, table(int8(1), 'VariableNames', {'Color'})), 'EdgeTable 中的表变量名称、顺序和大小必须与图匹配。', 1
  @() addedge(P, 1, 3, table([1 2], 'VariableNames', {'Color'})), 'EdgeTable 中的表变量名称、顺序和大小必须与图匹配。', 1
  @() addedge(G, 1, 3, table(1, 'VariableNames', {'Color'})), 'EdgeTable 中的表变量名称、顺序和大小必须与图匹配。', 1
  @() addedge(G, 5),                               '输入两个参数时，第二个参数必须为指示边信息的 EdgeTable。', 1
  @() addedge(W, table([1], [1 2], 'VariableNames', {'Weight' 'EndNodes'})), '表中的第一个变量必须为 EndNodes。', 1
  @() addedge(G, table([1 2], 'VariableNames', {'X'})), '表中的第一个变量必须为 EndNodes。', 1
  @() addedge(G, table([1 2 3], 'VariableNames', {'EndNodes'})), '表中的第一个变量必须是 2 列数值数组或节点名称的 2 列数组(元胞或字符串)。', 1
  @() addedge(G, table(['ab'; 'cd'], 'VariableNames', {'EndNodes'})), '表中的第一个变量必须是 2 列数值数组或节点名称的 2 列数组(元胞或字符串)。', 1
  @() addedge(W, table([1 2], 'VariableNames', {'EndNodes'})), '向加权图形中添加边时必须指定权重。', 1
  @() addedge(G, table([1 0], 'VariableNames', {'EndNodes'})), '数值节点 ID 必须为正整数。', 1
  @() addedge(G, table([1 2^63], 'VariableNames', {'EndNodes'})), '数值节点 ID 必须为正整数。', 1
  @() addedge(N4, table([1 4], 'VariableNames', {'EndNodes'})), '新节点的默认名称与现有节点名称相同。请为新节点指定唯一节点名称。', 1
  @() addnode(G),                                  '输入参数过少。',                         1
  @() addnode(G, 1, 2),                            '输入参数过多。',                         1
  @() addnode(G, 1),                               '输出参数过多。',                         2
  @() addnode(5, 1),                               '只支持输入 Graph 对象。',                1
  @() addnode(G, 2.5),                             '要添加的节点数必须为实型非负整数。',     1
  @() addnode(G, -1),                              '要添加的节点数必须为实型非负整数。',     1
  @() addnode(G, NaN),                             '要添加的节点数必须为实型非负整数。',     1
  @() addnode(G, Inf),                             '要添加的节点数必须为实型非负整数。',     1
  @() addnode(G, [1 2]),                           '要添加的节点数必须为实型非负整数。',     1
  @() addnode(G, []),                              '要添加的节点数必须为实型非负整数。',     1
  @() addnode(G, 1 + 2i),                          '节点名称必须为字符串向量或字符向量元胞数组。', 1
  @() addnode(G, true),                            '节点名称必须为字符串向量或字符向量元胞数组。', 1
  @() addnode(G, ['ab'; 'cd']),                    '节点名称必须为字符串向量或字符向量元胞数组。', 1
  @() addnode(G, {'a', 1}),                        '节点名称必须为字符串向量或字符向量元胞数组。', 1
  @() addnode(G, {'a' 'a'}),                       '节点名称必须唯一。',                     1
  @() addnode(G, '2'),                             '节点名称必须唯一。',                     1
  @() addnode(N5, 1),                              '新节点的默认名称与现有节点名称相同。请为新节点指定唯一节点名称。', 1
  @() addnode(C, table([1; 2], [3; 4], 'VariableNames', {'Color' 'Size'})), '所有垂直串联的表必须具有相同的变量名称。', 1
  @() addnode(C, table([1; 2], 'VariableNames', {'Size'})), '所有垂直串联的表必须具有相同的变量名称。', 1
  @() addnode(G, table([1; 2], 'VariableNames', {'Color'})), '所有垂直串联的表必须具有相同的变量名称。', 1
  @() addnode(C, table({'x'; '3'}, [1; 2], 'VariableNames', {'Name' 'Color'})), '节点名称必须唯一。', 1
  @() addnode(C, table([7; 8], [1; 2], 'VariableNames', {'Name' 'Color'})), '节点名称必须为字符串向量或字符向量元胞数组。', 1
  @() addnode(N5, table(1, 'VariableNames', {'Name'})), '节点名称必须为字符串向量或字符向量元胞数组。', 1
  @() addnode(C, table(int32([1; 2]), 'VariableNames', {'Color'})), '节点表属性值类型必须相同。', 1
  @() addnode(C, table([1 2; 3 4], 'VariableNames', {'Color'})), '节点表属性值大小必须相同。', 1
};
for k = 1:size(cases, 1)
  check_error(cases{k, :});
end
% The graphs the failed calls were given are as they were.
disp([numnodes(G) numedges(G) numnodes(W) numedges(W) numnodes(N4) numnodes(C)])
