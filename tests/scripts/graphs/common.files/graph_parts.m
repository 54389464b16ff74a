function [names, ends, weights] = graph_parts(G)
% The node names, the end nodes of the edges in edge order (as node indices) and the weights
% ('none' for an unweighted graph) of a graph.
  names = getnodes(G).Name;
  [s, t] = findedge(G);
  ends = [s t];
  E = getedges(G);
  weights = 'none';
  if any(strcmp(getfield(E, 'VariableNames'), 'Weight'))
    weights = E.Weight;
  end
end
