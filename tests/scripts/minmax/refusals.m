% The messages of max and min for argument lists they refuse: counts, the dimension argument,
% option words, the comparison method, value types, and two arrays with two outputs.
calls = {
  'max()';
  '[a, b, c] = max(1)';
  'max([1 2], [], 0)';
  'max([1 2], [], 1.5)';
  'max([1 2], [], NaN)';
  'max([1 2], [], [1 2])';
  'max([1 2], [], [])';
  'max([1 2], [], 1i)';
  'max([1 2], [], 2, 3)';
  'max([1 2], [], ''all'', {})';
  'max([1 2], [], '''')';
  'max([1 2], [], "")';
  'max([1 2], [], ''ComparisonMethod'', ''a'')';
  'max([1 2], [], ''ComparisonMethod'', ''abs'', ''omitnan'')';
  'max([1 2], [], ''ComparisonMethod'')';
  'max([1 2], [], ''Comp'', 3)';
  'max([1 2], [], ''nonsense'', ''abs'')';
  'max(''abc'')';
  'min("abc")';
  'min({''a'', ''b''})';
  'max({1})';
  'max(struct())';
  'max(''abc'', [], 1)';
  '[a, b] = max([1 2], [3 4])';
  '[a, b] = min([1 2], [3 4])';
  'max(int8(1), int16(2))';
  'max(single(1), int8(2))';
  'max([1 2], [3 4], 2)';
  'max([1 2], [3 4], ''linear'')';
  'max([1 2], {}, ''ComparisonMethod'', ''abs'')';
  'max(int8(1), true)';
  'max([1 2 3], [1 2])';
  'min(ones(2, 3), ones(3, 2))';
  'max("a", 1)';
  'min(1, "a")';
  'max("a", ''a'')';
  'max({''a''}, {''b''})';
  'max(sparse(1), int8(2))';
  '[a, b] = min(2, sparse([1 0]))';
};
for k = 1:numel(calls)
  try
    eval([calls{k} ';']);
    fprintf('%s: no error\n', calls{k});
  catch err
    fprintf('%s: %s\n', calls{k}, err);
  end
end
% Accepted spellings of the options.
[m, i] = max([1 -3 NaN], [], 'OMIT', 'comp', 'AU');
disp([m i]);
[m, i] = max([1 -3 NaN], [], 'i');
disp([m i]);
[m, i] = min([1 -3 2], [], 2, 'Linear', 'ComparisonMethod', 'R');
disp([m i]);
