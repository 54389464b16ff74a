function v = set_values(x, text)
% An operand as the values the set operations compare:
% with text, char arrays as one string per row and cells as string arrays; numbers, characters
% and sparse arrays as full arrays of their own class.
if text && ischar(x)
  v = strings(size(x, 1), 1);
  for r = 1:size(x, 1), v(r) = string(x(r, :)); end
  if isempty(x), v = ""; end
elseif iscell(x)
  v = string(x);
else
  v = full(x);
end
end
