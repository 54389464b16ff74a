% A comparison that is false at 0 stores at most the sparse side's entries plus the positions
% where the dense side compares true against 0, however large the matrix.
S = sparse(1e6, 1e6); S(2,3) = -4; S(5,7) = 2;
R = S > 0;  fprintf('%d %d %d\n', nnz(R), double(full(R(5,7))), double(full(R(2,3))))
R = S < 0;  fprintf('%d %d %d\n', nnz(R), double(full(R(5,7))), double(full(R(2,3))))
R = S ~= 0; fprintf('%d %d %d\n', nnz(R), double(full(R(5,7))), double(full(R(2,3))))
R = 0 < S;  fprintf('%d %d %d\n', nnz(R), double(full(R(5,7))), double(full(R(2,3))))
R = -1 >= S; fprintf('%d %d %d\n', nnz(R), double(full(R(5,7))), double(full(R(2,3))))
R = S == 2; fprintf('%d %d %d\n', nnz(R), double(full(R(5,7))), double(full(R(2,3))))
fprintf('%s %d\n', class(R), double(issparse(R)));
% a dense row true against 0 in one column fills that column only
d = zeros(1, 1e6); d(4) = 1;
R = S < d;  fprintf('%d %d %d %d\n', nnz(R), nnz(R(:,4)), double(full(R(2,3))), double(full(R(5,7))))
R = d > S;  fprintf('%d %d %d %d\n', nnz(R), nnz(R(:,4)), double(full(R(2,3))), double(full(R(5,7))))

% small cases against the same comparison of full copies
ops = {@lt, @le, @gt, @ge, @eq, @ne};
sides = {sparse([0 2 0; -1 0 NaN]), sparse(single([0 -3 1; 0 0 0])), sparse([1+2i 0 0; 0 -1i 3]), ...
         sparse([true false true; false false true])};
others = {0, 1, -1, NaN, single(-2), 2i, true, [0 1 -1], [0; -2], [1 0 -1; 0 0 2], sparse(0), sparse(2), ...
          sparse([0 1 0; 0 0 -1]), sparse([0; 3])};
bad = 0;
for s = 1:numel(sides)
  for o = 1:numel(others)
    for f = 1:numel(ops)
      A = sides{s}; B = others{o}; op = ops{f};
      pairs = {{A, B}, {B, A}};
      for p = 1:2
        x = pairs{p}{1}; y = pairs{p}{2};
        R = op(x, y);
        E = op(full(x), full(y));
        if ~issparse(R) || ~islogical(R) || ~isequal(full(R), E) || nnz(R) ~= nnz(E)
          bad = bad + 1;
          fprintf('%s side %d other %d order %d differs\n', func2str(op), s, o, p);
        end
      end
    end
  end
end
fprintf('%d cases differ\n', bad);

% true at 0: the result really holds nearly every position, and the room is refused
R = S >= 0;
disp('not reached')
