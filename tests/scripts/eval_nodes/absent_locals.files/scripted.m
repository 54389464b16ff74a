function r = scripted(k)
  % A script run by some calls only, its variable read after.
  if k
    setq
  end
  r = exist('q', 'var');
  if r
    r = q;
  end
end
