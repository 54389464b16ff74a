% Counts, option words, shapes and types that union refuses, in the order they are tested.
tries = {
  {[1 2]}
  {1, 2, 'rows', 'stable', 'legacy'}
  {1, 2, 'rows', 'row'}
  {1, 2, 'ro'}
  {1, 2, 'first'}
  {1, 2, 5}
  {[1 2; 3 4], [5 6], 'legacy'}
  {int8(1), single(2)}
  {int8(1), int16(2)}
  {true, 'a'}
  {sparse(true), single(1)}
  {struct(), struct()}
  {{'a'}, 5}
  {"a", true}
  {{1}, {2}, 'rows'}
  {{'a', 1}, {'a'}}
  {[1 2 3], [4 5], 'rows'}
  {sparse(eye(2)), [1 2 3], 'rows'}
  {'abc', "x", 'rows'}
  {[1 2], [2 3], 'sorted', 'stable'}
  {[1 2], [2 3], 'legacy', 'rows'}
  {ones(2, 2, 2), ones(2, 2, 2), 'rows'}
};
show_refusals(@union, tries);
try
  [C, ia, ib, x] = union(1, 2);
catch e
  disp(e);
end
% Accepted: words in any case and by unique prefix, 'legacy' with vectors, other shapes with 'rows'.
disp(union([3 1], 2, 'ST')); disp(union([3 1; 2 1], [2 1], 'ROWS'));
disp(union(5, [1 2 3], 'legacy')); disp(size(union([], [1 2], 'legacy')));
disp(union([1 2; 3 4], [5 6], 'rows', 'legacy'));
C = union({'a'}, {'b'}, 'rows', 'stable')
