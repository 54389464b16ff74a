function r = deeper(n)
  % A recursive call does not see the outer call's locals, before or after they are set.
  fprintf('depth %d sees mine: %d\n', n, exist('mine', 'var'));
  if n > 0
    mine = n;
    r = deeper(n - 1) + mine;
  else
    r = 0;
  end
  fprintf('depth %d after: %d\n', n, exist('mine', 'var'));
end
