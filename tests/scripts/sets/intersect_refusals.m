% Inputs and option words that intersect refuses, in the order they are tested, and
% accepted forms.
tries = {
  {1}
  {1, 2, 'rows', 'stable', 'sorted'}
  {1, 2, 'r'}
  {1, 2, 's'}
  {1, 2, ''}
  {1, 2, 'legacy'}
  {1, 2, 3}
  {1, 2, 'setOrder', 'stable'}
  {1, 2, ['ro'; 'ws']}
  {1, 2, 'row', 'rows'}
  {int8(1), int16(1)}
  {single(1), int32(1)}
  {single(1), true}
  {'a', int8(1)}
  {true, int8(1)}
  {"a", 1}
  {{'a'}, 1}
  {struct('a', 1), {'a'}}
  {struct('a', 1), struct('a', 1)}
  {[1 2; 3 4], [1 2 3], 'rows'}
  {zeros(0, 3), zeros(0, 2), 'rows'}
  {ones(2, 2, 2), ones(2, 2), 'rows'}
  {{'a', 1}, {'a'}}
  {{'a'}, {['a'; 'b']}}
};
show_refusals(@intersect, tries);
try
  [a, b, c, d] = intersect(1, 2);
catch e
  disp(e);
end
% Accepted: case-insensitive words and their unique prefixes, a string scalar, the same flag twice,
% the later order word, 'rows' before or after the order word.
disp(intersect([3 1 2], [2 3], 'Stable')); disp(intersect([3 1 2], [2 3], 'sort'));
disp(intersect([1 2; 3 4], [3 4], "rows")); disp(intersect([1 2; 3 4], [3 4], 'ROWS', 'rows'));
disp(intersect([3 1 2], [2 3], 'stable', 'sorted'));
disp(isequal(intersect([3 4; 1 2], [1 2; 3 4], 'rows', 'stable'), intersect([3 4; 1 2], [1 2; 3 4], 'stable', 'rows')));
[c, ia] = intersect(reshape([2 1 2 3 1 3], 2, 1, 3), [3 1]); disp(c'); disp(ia');
