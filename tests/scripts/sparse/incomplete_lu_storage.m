% The factors are stored with ascending rows in every column and no free room, also when
% pivoting moves the unit entry of L above rows of its column (two outputs) or maps the rows
% through P (three); find reads the stored order.
A = sparse([1 0 0 0 2; 3 4 0 0 0; 0 5 6 0 0; 0.5 0 8 9 0; 0 0 0 10 11]);
modes = {'off', 'col', 'row'};
for t = 1:numel(modes)
  for outs = 2:3
    if outs == 3
      [L, U, P] = zelv_ilu(A, 'ilutp', 0.01, modes{t}, 0, 1);
    else
      [L, U] = zelv_ilu(A, 'ilutp', 0.01, modes{t}, 0, 1);
    end
    F = {L, U};
    for q = 1:2
      M = F{q};
      [i, j] = find(M);
      k = (j - 1) * size(M, 1) + i;
      fprintf('%s %d: ascending %d, room %d\n', modes{t}, outs, double(all(diff(k) > 0)), nzmax(M) - nnz(M));
    end
  end
end
[L, U] = zelv_ilu(A, 'ilutp', 0.01, 'off', 0, 1); disp(full(L))
