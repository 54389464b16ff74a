% Element types, shapes and the index outputs beside them.
% -0 and +0 are one value; c keeps the first of them met.
disp(1 ./ unique([0 -0])); disp(1 ./ unique([-0 0])); disp(1 ./ full(unique(sparse([-0 0 1]))));
% Integers keep their type and full range; char by code; strings by bytes; cells of text.
[c, ia, ic] = unique(int8([5 -3 5; 2 2 -128]))
big = int64(9007199254740992); c = unique([big + 1, big, big + 1])
c = unique(uint64([18446744073709551615 1 1]))
[c, ia, ic] = unique('hello')
[c, ia] = unique('hello', 'last')
[c, ia, ic] = unique(["b" "B" "" "b"])
[c, ia, ic] = unique({'pear', 'apple', 'pear'}, 'stable')
c = unique({'b'; 'a'; 'b'})
c = unique(single([2 NaN 1 2]))
% Complex values: by magnitude, then angle; a NaN part is a value of its own.
[c, ia] = unique([-1, 1i, 1, -1i])
c = unique([1, -1, 2, -2] + 0i)
[c, ia, ic] = unique(complex([NaN 2 NaN 2]), 'stable')
[c, ia, ic] = unique(sparse([-1; 0; 1i; -1]))
[c, ia, ic] = unique(sparse([-1; 0; 1i; -1]), 'last')
[c, ia, ic] = unique([1 2; 1i 0; 1 2], 'rows')
% Rows of every kind: integers, text, cells of text.
[c, ia, ic] = unique(int32([3 1; 1 2; 3 1]), 'rows', 'last')
[c, ia, ic] = unique(["a" "b"; "a" "b"; "A" "c"], 'rows')
[c, ia, ic] = unique({'b', 'a'; 'b', 'a'; 'a', 'z'}, 'rows', 'stable')
c = unique(single([1 NaN; 1 NaN; 0 2]), 'rows')
% Shapes: one row gives a row c, anything else a column; 'legacy' turns ia and ic into rows.
[c, ia, ic] = unique(reshape([2 1 2 3 1 3], 1, 3, 2), 'legacy')
[c, ia, ic] = unique(reshape([2 1 2 3 1 3], 3, 1, 2))
[c, ia, ic] = unique(sparse([2 0 2]), 'legacy')
[c, ia, ic] = unique(sparse([2 0 2]'), 'legacy')
% Empty input: 0x0 results of the input's type, with or without 'rows'.
[c, ia, ic] = unique([])
[c, ia, ic] = unique(zeros(1, 0))
c = unique(zeros(0, 3), 'rows')
c = unique(int8(zeros(3, 0, 2)), 'rows')
[c, ia, ic] = unique(sparse(zeros(0, 4)), 'rows')
c = unique({})
c = unique("")
% Two outputs: c and ia only.
[c, ia] = unique([4 4 1])
