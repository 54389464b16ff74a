function r = loop_reads(q, later)
% q.b read in a loop whose second pass makes q `later`.
  for k = 1:3
    r = q.b;
    if k == 2, q = later; end
  end
end
