% mergecats, removecats, setcats, renamecats and reordercats on c = categorical(["a" "b" "c" "a"]).
c = categorical(["a" "b" "c" "a"]);
o = categorical(["small" "medium" "large" "small"], ["small" "medium" "large"], 'Ordinal', true);
p = categorical(["a" "b" "c" "a" ""], 'Protected', true);
show_cats(mergecats(c, {'a', 'b'}));
show_cats(mergecats(c, {'a', 'b'}, 'b'));
show_cats(mergecats(c, {'b', 'a'}, ' ab '));
show_cats(mergecats(c, {'a', 'a', 'b'}));
show_cats(mergecats(c, {'x', 'b'}));
show_cats(mergecats(c, "c", "z"));
show_cats(mergecats(c, {'x', '<missing>'}, 5));
show_cats(mergecats(c, {'a', 'b'}, 'c'));
show_cats(mergecats(c, {'b', 'c'}, 'a'));
show_cats(mergecats(o, {'small', 'medium'}));
show_cats(mergecats(p, {'b', 'c'}));
show_cats(removecats(c, 'b'));
show_cats(removecats(c, {'x', 'a', 'a'}));
show_cats(removecats(c, {}));
show_cats(removecats(addcats(c, {'x', 'y'}, 'Before', 'b')));
show_cats(removecats(c));
show_cats(removecats(o, 'medium'));
show_cats(removecats(categorical(zeros(0, 1), [1 2]), '1'));
show_cats(setcats(c, {'c', 'z', 'a', 'c', '<undefined>'}));
show_cats(setcats(o, {'small'}));
show_cats(setcats(p, "<missing>"));
show_cats(renamecats(c, {'a', 'b'}, {'b', 'a'}));
show_cats(renamecats(c, ["x" "y" "z"]));
show_cats(renamecats(c, 'c', 'q'));
show_cats(renamecats(o, {'small'}, {'tiny'}));
show_cats(renamecats(categorical(), {}));
show_cats(reordercats(categorical(["b" "B" "a" "10" "9"])));
show_cats(reordercats(c, [3 1 2]));
show_cats(reordercats(c, int8([2 3 1])));
show_cats(reordercats(c, {'c', 'b', 'a'}));
show_cats(reordercats(o, ["large" "medium" "small"]));
show_cats(reordercats(p));
% The reordered array finds its categories by name.
r = reordercats(c, [3 1 2]);
show_cats(addcats(r, 'x', 'Before', 'a')); show_cats(mergecats(r, {'a', 'c'})); disp(iscategory(r, {'a', 'b', 'c', 'x'}));
x = categorical(["a" "b"]);
tries = {
  {c, {'a', 'b'}, 'Ordinal'}
  {1, 'a'}
  {c, {'a', ' '}}
  {c, {'a', '<undefined>'}}
  {c, ['a'; 'b']}
  {c, 5}
  {o, {'small', 'large'}}
  {c, 'a', 5}
  {c, 'a', '  '}
  {c, 'a', ' <undefined> '}
};
show_refusals(@mergecats, tries);
show_refusals(@removecats, {{1}, {c, {'a', ''}}, {c, '<undefined>'}, {c, ['a'; 'b']}, {c, 1}});
show_refusals(@setcats, {{1, 'a'}, {c, 5}, {c, {1}}});
tries = {
  {c, 'a', 'b'}
  {c, {'a', 'a'}, {'x', 'y'}}
  {c, {'a', 'b'}}
  {c, {'a', 'a', 'b'}}
  {c, 'zz', 'q'}
  {c, {'a', 'b'}, 'x'}
  {c, 'a', {'x', 'x'}}
  {c, 5}
  {c, 'a', 5}
  {c, 'a', ''}
};
show_refusals(@renamecats, tries);
tries = {
  {c, [1 1 2]}, {c, [1 2]}, {c, [1 2 4]}, {c, [1.5 2 3]}, {c, [1 2 3] + 0i}, {c, [true true true]}
  {c, {'a', 'b'}}, {c, {'a', 'a', 'b'}}, {c, {'a', 'b', 'x'}}, {c, [0 1 2]}, {c, {'a', 'b', ''}}, {x, [2 1]}
};
show_refusals(@reordercats, tries);
% Results that go to no variable are refused, except setcats's.
try, mergecats(c, {'a', 'b'}), catch e, disp(e), end
try, removecats(c, 'a'), catch e, disp(e), end
try, renamecats(c, {'x', 'y', 'z'}), catch e, disp(e), end
try, renamecats(c, 'a', 'q'), catch e, disp(e), end
try, reordercats(c), catch e, disp(e), end
try, reordercats(c, [3 2 1]), catch e, disp(e), end
setcats(c, {'a'})
show_cats(c);
