function r = counter(k)
  % Persistent and global variables next to a local that comes and goes.
  persistent n
  global G
  if isempty(n)
    n = 0;
  end
  n = n + 1;
  if mod(k, 2)
    local = k;
    G = G + local;
  end
  r = [n G exist('local', 'var')];
end
