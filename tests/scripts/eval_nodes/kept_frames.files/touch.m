function r = touch(h)
  r = numel(h.Name);
end
