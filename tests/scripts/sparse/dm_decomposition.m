% Maximum matchings and Dulmage-Mendelsohn decompositions of sparse patterns.
p = dmperm(sparse([0 1; 1 0]))
p = dmperm(sparse([1 0 0; 1 0 0]))
[p, q, r, s, cc, rr] = dmperm(speye(3))
% Only the pattern counts, whatever the class.
A = sparse([1 1 0 0; 0 1 0 0; 0 0 1 1; 0 0 0 1; 1 0 0 0]);
[p, q, r, s, cc, rr] = dmperm(A)
[p2, q2, r2, s2] = dmperm(sparse(single(full(A)) * 1i));
isequal(p, p2) && isequal([q r s], [q2 r2 s2])
% The permuted square part is block upper triangular.
B = sparse([0 1 1 0; 1 0 0 0; 0 0 0 1; 0 0 1 0]);
[p, q, r, s] = dmperm(B);
C = full(B(p, q))
% No columns; no rows.
[p, q, r, s, cc, rr] = dmperm(sparse(zeros(3, 0)))
p = dmperm(sparse(zeros(0, 3)))
bad = {{sparse(zeros(0, 3)), 2}, {speye(2), 7}, {[1 0; 0 1], 1}, {sparse(true(2)), 1}};
for k = 1:numel(bad)
  try
    out = cell(1, bad{k}{2});
    [out{:}] = dmperm(bad{k}{1});
  catch err
    disp(err)
  end
end
