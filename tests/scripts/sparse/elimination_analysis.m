% Elimination trees, postorders and factor column counts of sparse patterns, with the four
% readings of the pattern and the refused calls.
T3 = sparse([2 -1 0;-1 2 -1;0 -1 2]);
[p, q] = etree(T3)
etree(speye(3))
[c, p, s] = symbfact(T3)
symbfact(sparse([1 1 1;1 1 0;1 0 1]))
% only the pattern counts; every sparse floating class reads alike
isequal(symbfact(single(T3)), symbfact(T3 * 1i), symbfact(spones(T3)))
% the four readings
L = sparse([1 0 0;1 1 0;0 1 1]);
etree(L)
isequal(etree(L, 'lo'), etree(L'))
A = sparse([1 0 1 0 0;0 1 0 0 1;1 1 0 1 0]);
B = spones(A' * A);
isequal(etree(A, 'col'), etree(B)), isequal(etree(A, 'row'), etree(A', 'col'))
[c1, p1, s1] = symbfact(A, 'col'); [c2, p2, s2] = symbfact(B);
isequal({c1, p1, s1}, {c2, p2, s2})
size(etree(A, 'row')), size(symbfact(A, 'lo')), size(etree(A)), size(symbfact(A, "col"))
% no stored entries: an empty result
size(etree(sparse(3, 3))), size(symbfact(sparse(2, 2)))
bad = {{T3, 'Sym'}, {T3, 'upper'}, {[1 0;0 1]}, {sparse(true(2))}, {T3, 1}, {}, {T3, 'sym', 1}};
for k = 1:numel(bad)
  try
    etree(bad{k}{:});
  catch err
    disp(err)
  end
  try
    symbfact(bad{k}{:});
  catch err
    disp(err)
  end
end
try
  [a, b, c] = etree(T3);
catch err
  disp(err)
end
try
  [a, b, c, d] = symbfact(T3);
catch err
  disp(err)
end
