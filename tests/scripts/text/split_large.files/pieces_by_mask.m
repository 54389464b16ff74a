function c = pieces_by_mask(s, mask, collapse)
% The pieces of s between the bytes where mask is true, found by position; with collapse a run
% of such bytes is one delimiter (an empty piece stays only first or last).
at = find(mask);
starts = [1, at + 1];
ends = [at - 1, numel(s)];
if collapse
  keep = ends >= starts;
  keep([1, end]) = true;
  starts = starts(keep);
  ends = ends(keep);
end
c = mat2cell(reshape(s(~mask), 1, []), 1, ends - starts + 1);
end
