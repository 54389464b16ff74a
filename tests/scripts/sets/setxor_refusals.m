% Counts, option words, shapes and types that setxor refuses, in the order they are tested.
tries = {
  {[1 2]}
  {1, 2, 'rows', 'stable', 'sorted'}
  {[1 2], [2 3], 'legacy'}
  {[1 2], [2 3], 5}
  {[1 2], [2 3], 's'}
  {int8([1 2]), int16(3), 'legacy'}
  {int8([1 2]), int16(3)}
  {single(1), 'a'}
  {{'a'}, 5}
  {string('a'), 5}
  {{1, 'a'}, string('a')}
  {{1, 2}, {2}}
  {{1, 2}, {2}, 'rows'}
  {[1 2], [2 3], 'row', 'rows'}
  {ones(2, 2, 2), ones(2, 2), 'rows'}
  {[1 2], [1 2 3], 'rows'}
  {int8([1 2]), [1 2 3], 'rows'}
  {sparse([1 2]), sparse([1 2 3]), 'rows'}
  {[1 2], 3, 'stable', 'sorted'}
};
show_refusals(@setxor, tries);
try
  [C, ia, ib, x] = setxor(1, 2);
catch e
  disp(e);
end
% Accepted: words in any case and by unique prefix.
disp(setxor([3 1], 2, 'STABLE')); disp(setxor([3 1; 2 1], [2 1], 'Rows')); disp(setxor([3 1], 1, 'so'));
