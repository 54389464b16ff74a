% graph and digraph in every form: each row is a call, the kind, the node names, the edges in
% edge order (end-node indices) and the weights ('none' when unweighted). Edges are sorted by
% their end nodes (the smaller end first in a graph); parallel edges keep their input order.
NT = table({'u'; 'v'; 'w'}, [10; 20; 30], 'VariableNames', {'Name', 'Size'});
cases = {
  % adjacency matrices: rows then columns, the upper triangle of a graph
  'graph([0 2 0; 2 0 3; 0 3 1])',          false, {'1' '2' '3'}, [1 2; 2 3; 3 3], [2 3 1]
  'digraph([0 2 0; 1 0 0; 0 0 4])',        true,  {'1' '2' '3'}, [1 2; 2 1; 3 3], [2 1 4]
  'digraph([0 0; 1 0])',                   true,  {'1' '2'}, [2 1], 1
  'digraph([0 NaN; 0 0])',                 true,  {'1' '2'}, [1 2], NaN
  'graph(single([0 1.5; 1.5 0]))',         false, {'1' '2'}, [1 2], 1.5
  'graph([0 1; 1 0], {''a'' ''b''})',      false, {'a' 'b'}, [1 2], 1
  'graph([0 1; 1 0], ["a" "b" "c"])',      false, {'a' 'b'}, [1 2], 1
  'graph([0 1 0; 1 0 0; 0 0 0], NT)',      false, {'u' 'v' 'w'}, [1 2], 1
  'graph(zeros(0))',                       false, {}, zeros(0, 2), zeros(0, 1)
  'graph(0)',                              false, {'1'}, zeros(0, 2), zeros(0, 1)
  'graph(5)',                              false, {'1'}, [1 1], 5
  % source and target lists
  'graph',                                 false, {}, zeros(0, 2), 'none'
  'digraph',                               true,  {}, zeros(0, 2), 'none'
  'graph([1 2], [2 3])',                   false, {'1' '2' '3'}, [1 2; 2 3], 'none'
  'graph([3 1], [1 2], [7 8])',            false, {'1' '2' '3'}, [1 2; 1 3], [8 7]
  'graph([2 1], [1 2])',                   false, {'1' '2'}, [1 2; 1 2], 'none'
  'digraph([2 1], [1 2])',                 true,  {'1' '2'}, [1 2; 2 1], 'none'
  'graph([1 1 1], [2 2 2], [5 3 4])',      false, {'1' '2'}, [1 2; 1 2; 1 2], [5 3 4]
  'graph([2 1 2], [1 2 1], [5 3 4])',      false, {'1' '2'}, [1 2; 1 2; 1 2], [5 3 4]
  'digraph([2 2 1 2], [2 1 2 2], 1:4)',    true,  {'1' '2'}, [1 2; 2 1; 2 2; 2 2], [3 2 1 4]
  'graph(1, [4 3 2], [10 20 30])',         false, {'1' '2' '3' '4'}, [1 2; 1 3; 1 4], [30 20 10]
  'digraph([3 2], [1 5])',                 true,  {'1' '2' '3' '4' '5'}, [2 5; 3 1], 'none'
  'graph(int8([1 2]), uint16([2 3]))',     false, {'1' '2' '3'}, [1 2; 2 3], 'none'
  'graph(5, 7)',                           false, {'1' '2' '3' '4' '5' '6' '7'}, [5 7], 'none'
  'graph([], [])',                         false, {}, zeros(0, 2), 'none'
  'graph([], [], [1 2 3])',                false, {}, zeros(0, 2), zeros(0, 1)
  'graph([1 2], [2 3], [])',               false, {'1' '2' '3'}, [1 2; 2 3], 'none'
  'graph([1 2], [2 3], single([1 2]))',    false, {'1' '2' '3'}, [1 2; 2 3], [1 2]
  'graph([1 2], [2 3], 4)',                false, {'1' '2' '3'}, [1 2; 2 3], [4 4]
  'graph([1 2], [2 3], [], 5)',            false, {'1' '2' '3' '4' '5'}, [1 2; 2 3], 'none'
  'graph([1 2], [2 3], [], {''p'' ''q'' ''r'' ''s''})', false, {'p' 'q' 'r' 's'}, [1 2; 2 3], 'none'
  'graph([1 2], [2 3], [4 5], NT)',        false, {'u' 'v' 'w'}, [1 2; 2 3], [4 5]
  'graph({''a'' ''b''}, {''b'' ''c''})',   false, {'a' 'b' 'c'}, [1 2; 2 3], 'none'
  'graph({''c'' ''a''}, {''a'' ''b''})',   false, {'c' 'a' 'b'}, [1 2; 2 3], 'none'
  'digraph(["x" "y"], "x")',               true,  {'x' 'y'}, [1 1; 2 1], 'none'
  'digraph(''ab'', {''cd'' ''ab''})',      true,  {'ab' 'cd'}, [1 1; 1 2], 'none'
  'graph({''v'' ''w''}, {''w'' ''u''}, [1 2], NT)', false, {'u' 'v' 'w'}, [1 3; 2 3], [2 1]
  'graph({''a''}, {''b''}, [], {''b'' ''a''})', false, {'b' 'a'}, [1 2], 'none'
  % edge tables, with and without a node table
  'graph(table([2 1; 3 1], [4; 5], ''VariableNames'', {''EndNodes'' ''Weight''}))', false, {'1' '2' '3'}, [1 2; 1 3], [4 5]
  'digraph(table({''b'' ''a''; ''a'' ''c''}, ''VariableNames'', {''EndNodes''}))', true, {'b' 'a' 'c'}, [1 2; 2 3], 'none'
  'digraph(table(["b" "a"; "b" "a"], [2; 1], ''VariableNames'', {''EndNodes'' ''Weight''}))', true, {'b' 'a'}, [1 2; 1 2], [2 1]
  'graph(table([1 2; 2 2], ''VariableNames'', {''EndNodes''}), NT)', false, {'u' 'v' 'w'}, [1 2; 2 2], 'none'
  'graph(table({''w'' ''u''}, ''VariableNames'', {''EndNodes''}), NT)', false, {'u' 'v' 'w'}, [1 3], 'none'
  'graph(table(zeros(0, 2), ''VariableNames'', {''EndNodes''}))', false, {}, zeros(0, 2), 'none'
  'graph(table([1 2], ''VariableNames'', {''EndNodes''}), 7, 8)', false, {'1' '2'}, [1 2], 'none'
};
for k = 1:size(cases, 1)
  check_graph(cases{k, 1}, eval(cases{k, 1}), cases{k, 2:5});
end

% Edges added to a graph land where building the whole list at once puts them: behind the
% existing edges of equal ends, the new ones in sorted order, equal ones in input order.
merges = {
  'graph([1 2], [2 3], [1 2])',  {[3 1 2], [3 2 1], [3 4 5]}
  'digraph([1 2], [2 3], [1 2])', {[1 3 2 2], [3 2 2 3], [6 7 8 9]}
  'digraph([1 2 3], [2 9 1])',    {[3 2], [1 5], []}
  'graph([1 1], [2 2], [5 6])',   {[2 1 1], [1 2 2], [7 8 9]}
  'graph({''a'' ''b''}, {''b'' ''c''})', {{'c' 'd'}, {'a' 'a'}, []}
  'digraph({''a'' ''b''}, {''b'' ''c''})', {'b', {'a' 'b' 'e'}, []}
};
for k = 1:size(merges, 1)
  G = eval(merges{k, 1});
  [s, t, w] = merges{k, 2}{:};
  if isempty(w)
    H = addedge(G, s, t);
  else
    H = addedge(G, s, t, w);
  end
  % The same edges given at once, by end-node names, over the nodes of H in their order.
  [names0, ends0, weights0] = graph_parts(G);
  [hn, he, hw] = graph_parts(H);
  s = reshape(cellstr(string(s)), [], 1);
  t = reshape(cellstr(string(t)), [], 1);
  if numel(s) == 1, s = repmat(s, size(t)); end
  if numel(t) == 1, t = repmat(t, size(s)); end
  all_s = [names0(ends0(:, 1)); s];
  all_t = [names0(ends0(:, 2)); t];
  if ischar(weights0)
    once = feval(class_of(G), all_s, all_t, [], hn);
  else
    once = feval(class_of(G), all_s, all_t, [weights0; w(:)], hn);
  end
  [n, e, ww] = graph_parts(once);
  if isequal(hn, n) && isequal(he, e) && isequal(hw, ww)
    fprintf('ok: addedge(%s, ...)\n', merges{k, 1});
  else
    fprintf('differs: addedge(%s, ...)\n  %s\n  %s\n', merges{k, 1}, mat2str(he), mat2str(e));
  end
end

function c = class_of(G)
  if isdirected(G)
    c = 'digraph';
  else
    c = 'graph';
  end
end
