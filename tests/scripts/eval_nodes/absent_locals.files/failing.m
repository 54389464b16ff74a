function r = failing(k)
  % A call that fails part way leaves nothing to the next.
  if k == 1
    part = 1;
    error(sprintf('failing at %d', k));
  end
  r = exist('part', 'var');
end
