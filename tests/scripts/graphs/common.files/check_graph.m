function check_graph(label, G, directed, names, ends, weights)
% Prints "ok" and the label when G is of the kind and has the names, edges (end-node indices,
% edge order) and weights ('none': unweighted) given; otherwise what it has instead.
  [n, e, w] = graph_parts(G);
  if ~ischar(weights)
    weights = weights(:);
  end
  if isequal(isdirected(G), directed) && isequal(n, names(:)) && isequal(e, reshape(ends, [], 2)) && ...
     isequaln(w, weights)
    fprintf('ok: %s\n', label);
  else
    if ischar(w)
      wt = w;
    else
      wt = mat2str(w);
    end
    fprintf('differs: %s\n  directed %d, names %s\n  ends %s\n  weights %s\n', label, double(isdirected(G)), ...
            strjoin(n', ' '), mat2str(e), wt);
  end
end
