% Counts, option words, shapes and types that setdiff refuses, in the order they are tested.
tries = {
  {[1 2]}
  {1, 2, 'rows', 'stable', 'legacy'}
  {[1 2], 3, 's'}
  {[1 2], 3, 'r'}
  {[1 2], 3, 'bogus'}
  {[1 2], 3, 5}
  {[1 2], 3, 'row', 'rows'}
  {struct(), 1}
  {struct(), {'a'}}
  {{'a'}, @sin}
  {{'a', 1}, {'a'}}
  {[1 2; 3 4], [1 2], 'legacy'}
  {["a" "b"; "c" "d"], "a", 'legacy'}
  {[1 2], [1 2 3], 'rows'}
  {[1 2], [1 2 3], 'row'}
  {[1 2], 3, 'sorted', 'stable'}
  {[1 2], [3 4], 'legacy', 'rows'}
  {[1 2], 3, 'stable', 'legacy'}
  {ones(2, 2, 2), ones(2, 2), 'rows'}
};
show_refusals(@setdiff, tries);
try
  [C, ia, ib] = setdiff(1, 2);
catch e
  disp(e);
end
% Accepted: words in any case and by unique prefix; 'legacy' with vectors of any orientation.
disp(setdiff([3 1 2], 1, 'ST')); disp(setdiff([3 1; 2 1], [2 1], 'ROW'));
disp(setdiff(reshape([3 1 2], 1, 1, 3), [1; 5], 'legacy')); disp(size(setdiff(zeros(0, 3), 1, 'sorted', 'stable')));
