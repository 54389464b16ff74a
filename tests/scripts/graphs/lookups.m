% findnode, findedge and edgecount: results in column form, 0 for what the graph lacks, and the
% refusals of bad node and edge arguments.
U = graph([1 2 1 3], [2 3 2 3]);        % 1-2 twice, 2-3, a self-loop at 3
D = digraph([1 2 1], [2 3 2]);          % 1->2 twice, 2->3
N = graph({'A' 'b'}, {'b' 'c'});
E0 = graph(4);
show = @(label, x) fprintf('%s: %s\n', label, mat2str(x));
show('findnode(D, [2 2 1])', findnode(D, [2 2 1]))
show('findnode(graph([1 3], [2 4]), [1 2; 3 4])', findnode(graph([1 3], [2 4]), [1 2; 3 4]))
show('findnode(U, 5)', findnode(U, 5))
show('findnode(U, 1e20)', findnode(U, 1e20))
show('findnode(U, intmax(''int64''))', findnode(U, intmax('int64')))
show('findnode(U, intmax(''uint64''))', findnode(U, intmax('uint64')))
show('findnode(U, [])', findnode(U, []))
show('findnode(U, {})', findnode(U, {}))
show('findnode(U, ''3'')', findnode(U, '3'))
show('findnode(N, ''c'')', findnode(N, 'c'))
show('findnode(N, ''z'')', findnode(N, 'z'))
show('findnode(N, ''a'')', findnode(N, 'a'))
show('findnode(N, '''')', findnode(N, ''))
show('findnode(N, ["c" "A"; "q" "b"])', findnode(N, ["c" "A"; "q" "b"]))
show('findnode(N, {''c''; ''A''})', findnode(N, {'c'; 'A'}))
show('findnode(E0, single(1))', findnode(E0, single(1)))
show('findnode(E0, uint8(3))', findnode(E0, uint8(3)))
[s, t] = findedge(U); show('[s,t] = findedge(U)', [s t])
[s, t] = findedge(graph); show('[s,t] = findedge(graph)', [s t])
[s, t] = findedge(U, [4 1 4]); show('[s,t] = findedge(U, [4 1 4])', [s t])
[s, t] = findedge(U, []); show('[s,t] = findedge(U, [])', [s t])
show('findedge(U, 2, 1)', findedge(U, 2, 1))
show('findedge(D, 2, 1)', findedge(D, 2, 1))
show('findedge(D, 1, 2)', findedge(D, 1, 2))
show('findedge(U, 3, 3)', findedge(U, 3, 3))
[idx, m] = findedge(D, [1 2 3], [2 3 1]); show('[idx,m] = findedge(D, [1 2 3], [2 3 1])', [idx m])
show('findedge(U, 1, [2 3])', findedge(U, 1, [2 3]))
show('findedge(U, [1 1], [2 3])', findedge(U, [1 1], [2 3]))
show('findedge(U, [], 99)', findedge(U, [], 99))
show('findedge(N, ''A'', '''')', findedge(N, 'A', ''))
show('findedge(N, ''c'', {''b''})', findedge(N, 'c', {'b'}))
show('edgecount(U, 1, 2)', edgecount(U, 1, 2))
show('edgecount(U, 2, 1)', edgecount(U, 2, 1))
show('edgecount(D, 2, 1)', edgecount(D, 2, 1))
show('edgecount(digraph([1 1 2], [2 2 3]), 1, 2)', edgecount(digraph([1 1 2], [2 2 3]), 1, 2))
show('edgecount(U, 3, 3)', edgecount(U, 3, 3))
show('edgecount(digraph(3, 3), 3, 3)', edgecount(digraph(3, 3), 3, 3))
show('edgecount(U, [1 2 3], 2)', edgecount(U, [1 2 3], 2))
show('edgecount(U, [1; 2], [2 3])', edgecount(U, [1; 2], [2 3]))
show('edgecount(U, [], [])', edgecount(U, [], []))
show('edgecount(U, [], 1)', edgecount(U, [], 1))
show('edgecount(N, ''A'', ["b" "c"])', edgecount(N, 'A', ["b" "c"]))
show('numnodes, numedges of graph', [numnodes(graph) numedges(graph)])
show('numnodes, numedges of U', [numnodes(U) numedges(U)])
show('numnodes of graph(1, 1, [], 4)', numnodes(graph(1, 1, [], 4)))
show('isdirected', [isdirected(U) isdirected(D)])
show('ismultigraph of U, D, N', [ismultigraph(U) ismultigraph(D) ismultigraph(N)])
show('ismultigraph digraph([1 2], [2 1])', ismultigraph(digraph([1 2], [2 1])))
show('ismultigraph graph([1 2], [2 1])', ismultigraph(graph([1 2], [2 1])))
show('ismultigraph graph([3 3], [3 3])', ismultigraph(graph([3 3], [3 3])))
show('ismultigraph graph([1 2], [1 2])', ismultigraph(graph([1 2], [1 2])))
show('ismultigraph graph', ismultigraph(graph))
cases = {
  @() numnodes(),                 '输入参数过少。',                         1
  @() numnodes(U, 1),             '输入参数过多。',                         1
  @() numnodes(U),                '输出参数过多。',                         2
  @() numnodes(5),                '只支持输入 Graph 对象。',                1
  @() numedges(struct()),         '只支持输入 Graph 对象。',                1
  @() isdirected([]),             '只支持输入 Graph 对象。',                1
  @() ismultigraph('G'),          '只支持输入 Graph 对象。',                1
  @() getnodes(U, 1),             '输入参数过多。',                         1
  @() getnodes(U),                '输出参数过多。',                         2
  @() getnodes(5),                '只支持输入 Graph 对象。',                1
  @() getedges(U, 1),             '输入参数过多。',                         1
  @() getedges(U),                '输出参数过多。',                         2
  @() getedges({U}),              '只支持输入 Graph 对象。',                1
  @() findnode(U),                '输入参数过少。',                         1
  @() findnode(U, 1, 2),          '输入参数过多。',                         1
  @() findnode(U, 1),             '输出参数过多。',                         2
  @() findnode(5, 1),             '只支持输入 Graph 对象。',                1
  @() findnode(U, true),          '节点 ID 必须是数值节点索引或节点名称。', 1
  @() findnode(U, 1i),            '节点 ID 必须是数值节点索引或节点名称。', 1
  @() findnode(U, ['ab'; 'cd']),  '节点 ID 必须是数值节点索引或节点名称。', 1
  @() findnode(U, {1}),           '节点 ID 必须是数值节点索引或节点名称。', 1
  @() findnode(U, sparse(1)),     '节点 ID 必须是数值节点索引或节点名称。', 1
  @() findnode(U, 0),             '数值节点 ID 必须为正整数。',             1
  @() findnode(U, -1),            '数值节点 ID 必须为正整数。',             1
  @() findnode(U, 2.5),           '数值节点 ID 必须为正整数。',             1
  @() findnode(U, NaN),           '数值节点 ID 必须为正整数。',             1
  @() findnode(U, Inf),           '数值节点 ID 必须为正整数。',             1
  @() findnode(U, int8(-3)),      '数值节点 ID 必须为正整数。',             1
  @() findnode(U, uint8(0)),      '数值节点 ID 必须为正整数。',             1
  @() findnode(U, [1 0]),         '数值节点 ID 必须为正整数。',             1
  @() findedge(),                 '输入参数过少。',                         1
  @() findedge(U, 1, 2, 3),       '输入参数过多。',                         1
  @() findedge(U, 1, 2),          '输出参数过多。',                         3
  @() findedge(U),                '必须对此语法使用两个输出。',             1
  @() findedge(U, 1),             '必须对此语法使用两个输出。',             1
  @() findedge(5, 1, 2),          '只支持输入 Graph 对象。',                1
  @() findedge(5),                '只支持输入 Graph 对象。',                2
  @() findedge(U, 'a'),           '边索引必须为数值。',                     2
  @() findedge(U, true),          '边索引必须为数值。',                     2
  @() findedge(U, 0),             '边索引 ID 必须为不大于图中的边数(4)的正整数。', 2
  @() findedge(U, 1.5),           '边索引 ID 必须为不大于图中的边数(4)的正整数。', 2
  @() findedge(U, NaN),           '边索引 ID 必须为不大于图中的边数(4)的正整数。', 2
  @() findedge(U, 5),             '边索引 ID 必须为不大于图中的边数(4)的正整数。', 2
  @() findedge(U, 1e20),          '边索引 ID 必须为不大于图中的边数(4)的正整数。', 2
  @() findedge(U, uint64(18446744073709551615)), '边索引 ID 必须为不大于图中的边数(4)的正整数。', 2
  @() findedge(U, 1, 'a'),        '节点 ID 必须均为数值或均为节点名称',     1
  @() findedge(U, [1 2], [1 2 3]), '源节点和目标节点的元素数目必须相同，除非一个节点为标量。', 1
  @() findedge(U, 1, 9),          '数值节点 ID 必须为不大于图中的节点数(3)的正整数。', 1
  @() findedge(U, 'x', 'y'),      '图形未包含名为 ''x'' 的节点。',          1
  @() findedge(N, 'a', 'b'),      '图形未包含名为 ''a'' 的节点。',          1
  @() edgecount(U, 1),            '输入参数过少。',                         1
  @() edgecount(U, 1, 2, 3),      '输入参数过多。',                         1
  @() edgecount(U, 1, 2),         '输出参数过多。',                         2
  @() edgecount(5, 1, 2),         '只支持输入 Graph 对象。',                1
  @() edgecount(U, 1, 'b'),       '节点 ID 必须均为数值向量或均为节点名称 (指定为字符串数组或字符向量元胞数组)。', 1
  @() edgecount(U, true, 1),      '节点 ID 必须均为数值向量或均为节点名称 (指定为字符串数组或字符向量元胞数组)。', 1
  @() edgecount(U, [1 2], [1 2 3]), '源节点和目标节点的元素数目必须相同，除非一个节点为标量。', 1
  @() edgecount(U, [], [1 2]),    '源节点和目标节点的元素数目必须相同，除非一个节点为标量。', 1
  @() edgecount(U, 0, 1),         '数值节点 ID 必须为不大于图中的节点数(3)的正整数。', 1
  @() edgecount(U, 'z', '1'),     '图形未包含名为 ''z'' 的节点。',          1
};
for k = 1:size(cases, 1)
  check_error(cases{k, :});
end
