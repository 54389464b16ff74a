function setq(v)
  assignin('caller', 'q', v);
end
