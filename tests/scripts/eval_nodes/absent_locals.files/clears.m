function r = clears(k)
  % clear inside the body, with locals of earlier calls absent; a local named like a script.
  if k
    setq = 5;
    u = k;
  end
  fprintf('before clear: %d %d\n', exist('u', 'var'), exist('setq'));
  clear
  w = who;
  u = 2;
  r = [numel(w) exist('u', 'var') exist('setq')];
end
