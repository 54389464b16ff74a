function peek_caller()
  fprintf('caller has z: %d\n', evalin('caller', 'exist(''z'', ''var'')'));
  if evalin('caller', 'exist(''z'', ''var'')')
    fprintf('caller z = %d\n', evalin('caller', 'z'));
    assignin('caller', 'from_callee', 10 * evalin('caller', 'z'));
  end
end
