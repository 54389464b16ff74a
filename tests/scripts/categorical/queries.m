% Category queries, countcats and addcats on c = categorical(["a" "b" "c" "a"]).
c = categorical(["a" "b" "c" "a"]);
o = categorical(["small" "large"], ["small" "medium" "large"], 'Ordinal', true);
disp([iscategorical(c) iscategorical(5) isordinal(c) isordinal(o) isordinal('a') isprotected(c) isprotected(o)]);
u = categorical(["a" "" "b"; "" "c" "a"]); disp(isundefined(u));
disp(size(categories(categorical([NaN NaN]))));
disp(iscategory(c, 'A')); disp(iscategory(c, 'b')); disp(iscategory(c, ["a" "zz"; "c" "b"]));
disp(size(iscategory(c, {}))); disp(iscategory(c, {'c', 'x'})); disp(iscategory(c, ' '));
% countcats: default dimension, given dimensions, undefined elements not counted.
disp(countcats(c));
m = categorical([1 2 1 2; 3 3 NaN 1; 1 1 1 1]);
disp(countcats(m)); disp(countcats(m, 2)); disp(size(countcats(m, 3))); disp(countcats(m, true));
disp(size(countcats(categorical(zeros(0, 0)))));
v = mod(0:4999, 7); v(3:10:end) = NaN; big = categorical(v); disp(countcats(big));
big3 = categorical(reshape(v, 10, 50, 10)); disp(isequal(sum(countcats(big3, 2), 3), countcats(big3(:, :), 2)));
disp(sum(countcats(big)) + sum(isundefined(big)));
% addcats
show_cats(addcats(c, {'x', 'y'}, 'Before', 'b'));
show_cats(addcats(c, 'x', 'after', 'c'));
show_cats(addcats(c, 'x', 'Bef', 'b'));
show_cats(addcats(c, 'x', "A", "a"));
show_cats(addcats(c, {'x', 'x', '<undefined>', 'a'}, 'Before', 'a'));
show_cats(addcats(c, {'x', 'x'}));
show_cats(addcats(c, 'a'));
show_cats(addcats(c, {}));
show_cats(addcats(c, '<undefined>'));
show_cats(addcats(c, ' '));
show_cats(addcats(o, "tiny", "Before", "small"));
show_cats(addcats(categorical(1, 'Protected', true), "x"));
d = c; e = addcats(d, 'z'); show_cats(d);
tries = {
  {c, 0}, {c, -1}, {c, 1.5}, {c, NaN}, {c, Inf}, {c, [1 2]}, {c, '2'}, {c, 1e12}, {1, 1}
};
show_refusals(@countcats, tries);
tries = {
  {c, ''}, {c, 'x', 'Before', 'zz'}, {c, 'x', 'Middle', 'b'}, {c, 'x', 'b'}, {o, 'x'}, {c, 'x', 'Before', 7}
  {c, '', 'Middle', 5}, {c, 'x', '', 'a'}, {c, 'x', 'Before', '<undefined>'}, {1, 'x'}, {c, 5}, {c, {1}}
};
show_refusals(@addcats, tries);
tries = {{c, '<undefined>'}, {c, {'a', ''}}, {c, {'<missing>'}}, {c, 5}, {1, 'a'}};
show_refusals(@iscategory, tries);
tries = {{1}, {c, c}};
show_refusals(@isundefined, tries);
show_refusals(@categories, {{1}});
