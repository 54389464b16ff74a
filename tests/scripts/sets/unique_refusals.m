% Option words and inputs that unique refuses, in the order they are tested, and accepted forms.
tries = {
  {[1 2], 's'}
  {[1 2], 'l'}
  {[1 2], ''}
  {[1 2], 'stable', 'first'}
  {[1 2], 'last', 'sorted'}
  {[1 2], 'first', 'last'}
  {[1 2], 'rows', 'rows'}
  {[1 2], 'legacy', 'rows'}
  {[1 2], 'stable', 'legacy'}
  {[1 2], 'legacy', 'legacy'}
  {[1 2], 3}
  {[1 2], 'bogus'}
  {[1 2], 'rows', 'first', 'legacy', 'rows'}
  {struct('a', 1)}
  {struct('a', 1), 'bogus'}
  {{'a', 1}}
  {{'ab'; ['c'; 'd']}}
  {ones(2, 2, 2), 'rows'}
};
show_refusals(@unique, tries);
try
  [a, b, c, d] = unique(1);
catch e
  disp(e);
end
% Accepted: prefixes in any case, 'legacy' last with 'rows' and 'first', a 3-D array without 'rows'.
disp(unique([2 1 2], 'ST')); disp(unique([2 1 2], 'la')); disp(unique([2 1; 2 1], 'ROW'));
[c, ia] = unique([2 1; 2 1], 'rows', 'first', 'legacy'); disp(ia);
disp(unique(ones(2, 2, 2))');
