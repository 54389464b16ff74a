function r = scripted2()
  % The same script run from another function's frame.
  q = 10;
  setq
  r = q;
end
