function check_edit(label, H, directed, names, ends, weights, colors)
% check_graph, and besides: the edge variable Color ('none': no such variable) and the edge
% order every graph keeps (sorted by end nodes, an undirected edge's smaller end first).
  check_graph(label, H, directed, names, ends, weights);
  [s, t] = findedge(H);
  key = s * (numnodes(H) + 1) + t;
  if any(diff(key) < 0) || (~directed && any(s > t))
    fprintf('out of order: %s\n', label);
  end
  E = getedges(H);
  has = any(strcmp(getfield(E, 'VariableNames'), 'Color'));
  if ischar(colors)
    if has
      fprintf('differs: %s\n  Color %s\n', label, mat2str(E.Color));
    end
  elseif ~has || ~isequal(E.Color, colors(:))
    fprintf('differs: %s\n  Color missing or other\n', label);
  end
end
