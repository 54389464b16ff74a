% reordernodes on multigraphs of several sizes: the edges come out sorted by their new ends,
% parallel edges (equal ends, different weights) in their old order, against sortrows.
for n = [2 3 200 257 5000]
  m = 6 * n;
  k = (0:m-1)';
  s = mod(k * 7, n) + 1;
  t = mod(k * 13 + 1, n) + 1;
  s = [s; s]; t = [t; t]; w = (1:2*m)';
  p = mod((0:n-1) * 37 + 5, n) + 1;
  if numel(unique(p)) < n, p = n:-1:1; end
  q(p) = 1:n;
  for directed = [false true]
    if directed
      G = digraph(s, t, w); u = q(s)'; v = q(t)';
    else
      G = graph(s, t, w); u = min(q(s), q(t))'; v = max(q(s), q(t))';
    end
    % The weights are the given positions: at(e) is where G's edge e was given.
    at = getedges(G).Weight; gw = at;
    [~, want] = sortrows([u(at) v(at) (1:2*m)']);
    [H, idx] = reordernodes(G, p);
    [hs, ht] = findedge(H);
    ok = isequal([hs ht getedges(H).Weight idx], [u(at(want)) v(at(want)) gw(want) want]);
    fprintf('n=%d directed=%d: %d\n', n, double(directed), double(ok));
  end
  clear q
end
