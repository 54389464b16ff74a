% A row that joins the column by fill ties in magnitude with a larger row given in A: the smaller
% row is the pivot, and the larger one stays below it in L, in each compensation mode.
A = sparse([1 -4 0 0; 0 0.1 0 0; 0.5 0 1 0; 0 2 0 1]);
modes = {'off', 'col', 'row'};
for t = 1:numel(modes)
  [L, U, P] = zelv_ilu(A, 'ilutp', 0, modes{t}, 0, 1);
  if strcmp(modes{t}, 'row'), R = A*P - L*U; else, R = P*A - L*U; end
  fprintf('%s: residual %g\n', modes{t}, full(max(abs(R(:)))));
  disp(full(P)), disp(full(L)), disp(full(U))
end
