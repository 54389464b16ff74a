% plus on string arrays joins the texts.
["ab", "c"] + "x"
"a" + "b"
"n" + ["x"; "y"]
try, "a" + 1, catch err, disp(err), end
try, 1 + "a", catch err, disp(err), end
"x" + ["ab", "c"]
"" + "cd"
["a"; "b"] + ["x", "y", "z"]
none = ["a", "b", "c"];
none(1, :) = [];
size(none + "s")
size("s" + none)
