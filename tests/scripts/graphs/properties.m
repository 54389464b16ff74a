% setedgeprop and setnodeprop return new graphs with edge or node variables set row by row,
% weights and names changed; values of every type are kept; the graphs given stay as they were.
G = graph([1 1 2 3], [2 2 3 4]);                   % edges 1-2 twice, 2-3, 3-4
D = digraph([1 2], [2 1], [], {'a' 'b'});
vars = @(T) strjoin(getfield(T, 'VariableNames'), ' ');
H = setedgeprop(G, [2 1], 'Color', [10; 20]); disp(getedges(H).Color')
H = setedgeprop(G, [1 1], 'Color', [10; 20]); disp(getedges(H).Color')
H = setedgeprop(G, [1 2 3], 'Color', 7); disp(getedges(H).Color')
H = setedgeprop(G, [1 3], 'Color', int8([5 6 7; 8 9 10])); E = getedges(H); disp(class(E.Color)), disp(E.Color)
H = setedgeprop(graph([1 1 1], [4 3 2]), 1, [2 3 4], 'Color', [5; 6; 7]); disp(getedges(H).Color')
H = setedgeprop(G, 2, 1, 'Weight', single(4)); E = getedges(H); disp(class(E.Weight)), disp(E.Weight')
H = setedgeprop(G, [3 4], [2 3], 'Weight', [8; 9]); disp(getedges(H).Weight')
H = setedgeprop(G, [], 'Weight', zeros(0, 1)); disp(vars(getedges(H)))
H = setedgeprop(G, [], 'Size', 1); disp(vars(getedges(H)))
H = setedgeprop(G, 4, "Tag", "x", 'weight', 3); E = getedges(H); disp(vars(E)), disp(E.Tag'), disp(E.weight')
H = setedgeprop(G, [1 2], 'Label', {'p'; 'q'}); disp(getedges(H).Label')
H = setedgeprop(G, 2, 'When', datetime(2021, 3, 4), 'S', struct('x', 5)); E = getedges(H); disp(E.When(2)), disp(E.S(2).x)
H = setedgeprop(setedgeprop(G, 1, 'Color', 1), 3, 'Color', 2); disp(getedges(H).Color')
D2 = setedgeprop(D, 'b', 'a', 'Color', 3); disp(getedges(D2).Color')
H = setnodeprop(G, [3 1], 'Color', [30; 10]); disp(getnodes(H).Color')
H = setnodeprop(G, [1 1], 'Color', [5; 6]); disp(getnodes(H).Color')
H = setnodeprop(G, [1 2], 'Name', {'a'; 'b'}); disp(findnode(H, 'b')), disp(getnodes(H).Name')
H = setnodeprop(G, [1 2], 'Name', ["a" "b"]); disp(getnodes(H).Name')
H = setnodeprop(D, {'b'}, 'Name', 'abc', 'Size', uint16(4)); N = getnodes(H); disp(N.Name'), disp(class(N.Size)), disp(N.Size')
H = setnodeprop(D, 'a', 'Born', datetime(2020, 1, 2)); disp(getnodes(H).Born(1))
H = setnodeprop(G, [], 'Color', 1); disp(vars(getnodes(H)))
% A variable no edge or node holds a row of, and a name given twice, take the type of the rows
% that stay.
E = getedges(setedgeprop(setedgeprop(G, [], 'Size', 1), 1, 'Size', int8(3))); disp(class(E.Size)), disp(E.Size')
E = getedges(setedgeprop(G, 2, 'Size', 1, 'Size', int8(4))); disp(class(E.Size)), disp(E.Size')
N = getnodes(setnodeprop(setnodeprop(G, [], 'Size', 1), 1, 'Size', 'x')); disp(class(N.Size)), disp(N.Size')
% The graphs given are unchanged.
disp(vars(getedges(G))), disp(vars(getnodes(G))), disp(getnodes(D).Name')
