function r = side_effect()
  assignin('caller', 'x', 100);
  r = 1;
end
