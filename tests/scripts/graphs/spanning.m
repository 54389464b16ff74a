% Minimum spanning trees and forests by both methods: parallel edges, self-loops, unusable
% weights, roots, a disconnected graph and the refusals.
G = graph([1 1 2], [2 3 3], [5 6 1]);
U = graph([1 1 1 3 4 4], [2 2 3 3 5 6], [5 2 Inf 1 1 1], 6);
P = graph(table([1 2; 1 2; 2 2], [5; 2; 0], [10; 20; 30], 'VariableNames', {'EndNodes', 'Weight', 'Code'}));
check_cases({
  @() getfield(getedges(minspantree(G)), 'Weight'), [5; 1]
  @() getfield(getedges(minspantree(G, 'Method', 'sparse')), 'Weight'), [5; 1]
  @() getfield(getedges(minspantree(P)), 'Code'), 20
  @() getfield(getedges(minspantree(P, 'meth', 'sp')), 'Code'), 20
  @() getfield(getedges(minspantree(U)), 'Weight'), 2
  @() getfield(getedges(minspantree(U, 'Type', 'forest')), 'Weight'), [2; 1; 1]
  @() getfield(getedges(minspantree(U, 'Type', 'forest', 'Method', 'sparse')), 'Weight'), [2; Inf; 1; 1]
  @() getfield(getedges(minspantree(U, 'Root', 4)), 'EndNodes'), {'4' '5'; '4' '6'}
  @() numnodes(minspantree(U)), 6
  @() numedges(minspantree(graph(1, 1, 3))), 0
  @() numedges(minspantree(graph)), 0
});
[~, pg] = minspantree(G);
[~, pg3] = minspantree(G, 'Root', 3);
[~, p] = minspantree(U);
[~, pf] = minspantree(U, 'Type', 'forest');
[~, ps] = minspantree(U, 'Type', 'forest', 'Method', 'sparse');
[~, pr] = minspantree(U, 'Root', 4, 'Method', 'sparse');
[~, pn] = minspantree(graph([], [], [], 3));
[~, pnf] = minspantree(graph([], [], [], 3), 'Type', 'forest');
[~, pe] = minspantree(graph);
check_cases({
  @() pg, [0 1 2]
  @() pg3, [2 3 0]
  @() isnan(p), [false false true true true true]
  @() p(1:2), [0 1]
  @() pf, [0 1 0 0 4 4]
  @() ps, [0 1 1 0 4 4]
  @() isnan(pr), [true true true false false false]
  @() pr(4:6), [0 4 4]
  @() isnan(pn), [false true true]
  @() pnf, [0 0 0]
  @() pe, zeros(1, 0)
});
check_error(@() minspantree(digraph(1, 2)), '输入图形必须为无向图。')
check_error(@() minspantree(3), '输入图形必须为无向图。')
check_error(@() minspantree(G, 'Root', [1 2]), 'Root 值必须为标量。')
check_error(@() minspantree(G, 'Root', true), 'Root 值必须为有效的节点 ID 或节点名称。')
check_error(@() minspantree(G, 'Root', 4), '数值节点 ID 必须为不大于图中的节点数(3)的正整数。')
check_error(@() minspantree(G, 'Type'), '选项 Type 没有提供选项值。')

% Forest weights against the generated oracle, by both methods.
cases = spanning_oracle();
for k = 1:size(cases, 1)
  [label, ~, s, t, w, expected] = cases{k, :};
  if isempty(w)
    w = ones(size(s));
  end
  G = graph(s, t, w);
  dense = sum(getfield(getedges(minspantree(G, 'Type', 'forest')), 'Weight'));
  sparse = sum(getfield(getedges(minspantree(G, 'Type', 'forest', 'Method', 'sparse')), 'Weight'));
  if dense == expected && sparse == expected
    fprintf('ok: oracle %s\n', label);
  else
    fprintf('differs: oracle %s: %g %g\n', label, dense, sparse);
  end
end
