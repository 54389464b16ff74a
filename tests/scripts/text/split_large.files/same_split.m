function same_split(name, s, delimiters, mask)
% A large text split with and without collapsing, each against its pieces found by position:
% the count, whether every piece has the same bytes, whether empty pieces are 0x0, whether the
% result is one row, and the bytes of all pieces. No delimiters given: the
% white-space default, listed when not collapsing.
for collapse = [true false]
  if ~isempty(delimiters)
    c = strsplit(s, delimiters, 'CollapseDelimiters', collapse);
  elseif collapse
    c = strsplit(s);
  else
    c = strsplit(s, {' ', char(9), char(10), char(11), char(12), char(13)}, 'CollapseDelimiters', false);
  end
  want = pieces_by_mask(s, mask, collapse);
  lengths = cellfun('length', c);
  same = numel(c) == numel(want) && all(strcmp(c, want));
  % Stacked, empty rows would add rows.
  total = sum(lengths);
  shaped = size(vertcat(c{lengths == 0}), 1) == 0;
  fprintf('%-34s %d %7d %d %d %d %8d\n', name, double(collapse), numel(c), double(same), double(shaped), ...
    double(isequal(size(c), [1 numel(c)])), total);
end
end
