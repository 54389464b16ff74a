function s = text_with_edges(n, ranges, pattern, edges, head, tail)
% n bytes of pattern repeated, with head at the start, tail at the end, and around each place
% where the text is cut into even ranges (after byte floor(n / ranges) * r) the bytes of
% edges{r} = {left, right}: left ends there, right begins after it.
s = repmat(pattern, 1, ceil(n / numel(pattern)));
s = s(1:n);
step = floor(n / ranges);
for r = 1:ranges - 1
  e = edges{mod(r - 1, numel(edges)) + 1};
  x = step * r;
  s(x - numel(e{1}) + 1:x) = e{1};
  s(x + 1:x + numel(e{2})) = e{2};
end
s(1:numel(head)) = head;
s(end - numel(tail) + 1:end) = tail;
end
