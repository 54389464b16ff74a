% Inputs and option words that ismember and ismembertol refuse, in the order they are tested.
tries = {
  {1}
  {1, 2, 'rows', 'legacy', 'x'}
  {1, 2, 'ROWS'}
  {1, 2, 'Legacy'}
  {1, 2, 3}
  {1, 2, 'legacy', 'rows'}
  {1, 2, 'rows', 'rows'}
  {1, 2, 'legacy', 'legacy'}
  {[1 2; 3 4], [1 2 3], 'rows'}
  {int8([1 2]), [1 2 3], 'rows'}
  {["a" "b"], "a", 'rows'}
  {{'a', 5}, 'a'}
  {{'a'}, 5}
  {{'a'}, {'a', 5}}
  {sparse(1), 1}
  {1, sparse(1)}
  {struct('a', 1), struct('a', 1)}
  {@sin, @sin}
};
show_refusals(@ismember, tries);
try
  [a, b, c] = ismember(1, 2);
catch e
  disp(e);
end
tries = {
  {1}
  {1, 2, 1e-3, 'ByRows', true, 'DataScale', 1, 'OutputAllIndices', true, 'x'}
  {int8(1), 1}
  {1, 1i}
  {1, sparse(1)}
  {1, 1, 5}
  {1, 1, 1e-3, 5, 1}
  {1, 1, 'OutputAllIndicesX', true}
  {1, 1, 'bogus', 1}
  {1, 1, ''}
  {1, 1, 'DataScale', int8(1)}
  {ones(2, 2, 2), 1, 'ByRows', false}
  {1, 1, 1e-3, 'ByRows'}
  {1, 1, 'ByRows', 'abc'}
  {1, 1, 'OutputAllIndices', [true true]}
  {1, 1, [1 2]}
  {1, 1, {1}}
  {1, 1, 'DataScale', [1 2]}
  {[1 2], [1 2], 'DataScale', [1 2 3], 'ByRows', true}
  {[1 2], [1 2 3], 'ByRows', true}
};
show_refusals(@ismembertol, tries);
try
  [a, b, c] = ismembertol(1, 2);
catch e
  disp(e);
end
