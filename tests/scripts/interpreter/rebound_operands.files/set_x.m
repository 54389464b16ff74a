function r = set_x(v)
  assignin('caller', 'x', v);
  r = 1;
end
