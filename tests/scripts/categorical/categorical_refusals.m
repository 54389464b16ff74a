% categorical's refusals, in the order they are tested, with accepted neighbours.
s.a = 1;
tries = {
  {'abc'}
  {'abc', 'Ordinal', 'bogus'}
  {s}
  {@sin}
  {sparse(1)}
  {1, 2, 3, 4, 5, 6, 7, 8}
  {["<undefined>"]}
  {{'<missing>', 'a'}}
  {{'a', 1}}
  {[1.00001 1.00002]}
  {[0.5+1i 0.500001+1i]}
  {1, [0 -0]}
  {1, [1 NaN NaN]}
  {1, [NaN 1 NaN]}
  {int8(1), 1}
  {1, single(1)}
  {1, 1+2i}
  {1, categorical(1)}
  {1, 'Ordinal'}
  {1+2i, [1+2i 1.0000001+2i]}
  {[1 2 3], [1 2 3], {'a', 'b'}}
  {[1 2 3], [1 2 3], {'a', '', 'c'}}
  {[1 2 3], [1 2 3], {'a', '<undefined>', 'c'}}
  {[1 2 3], [1 2 3], [1 2 3]}
  {true, [1 2]}
  {true, [1 0 1]}
  {true, [NaN 0]}
  {true, "a"}
  {"a", [1 2]}
  {"a", ["x" "x"]}
  {"a", ["x " "x"]}
  {"a", ["x" "" ""]}
  {"a", ["<undefined>" "b"]}
  {1, 'Ordinal', true, 'Protected', false}
  {1, 'Ordinal', true, 'Protected', true}
  {1, 'Ordinal'}
  {1, [1 2], 'Ordinal'}
  {1, [1 2], {'a', 'b'}, 'x'}
  {1, 'Ordinal', NaN}
  {categorical(["a" "b"]), categorical(["b" "a"], ["b" "a"], 'Ordinal', true)}
  {categorical(["a" "b"]), categorical(["a" "b"], 'Ordinal', true)}
  {categorical(["a" "b"]), categorical(["a" "x"])}
  {categorical(["a" "b"]), categorical(["a" "a"])}
  {categorical("a"), categorical("a", "b")}
};
show_refusals(@categorical, tries);
try
  [a, b] = categorical(1);
catch e
  disp(e);
end
