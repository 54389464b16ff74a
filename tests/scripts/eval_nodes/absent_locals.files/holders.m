function holders(names)
  % Locals holding handle objects are deleted as each call ends.
  for k = 1:numel(names)
    switch k
      case 1
        a = Tracked(names{k});
      case 2
        b = Tracked(names{k});
    end
  end
  disp('body done')
end
