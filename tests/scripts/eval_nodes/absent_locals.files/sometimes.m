function r = sometimes(k)
  % y, max and pi exist only when k is true; listing, queries and reads in the other calls.
  if k
    y = k * 2;
    max = 7;
    pi = k;
  end
  fprintf('pi: %g\n', pi);
  fprintf('exist y: %d, exist max: %d\n', exist('y', 'var'), exist('max'));
  w = who;
  disp(sort(w)')
  try
    r = y + max;
  catch e
    disp(e)
    r = max([k 3]);
  end
  clear y
  fprintf('after clear: %d\n', exist('y', 'var'));
end
