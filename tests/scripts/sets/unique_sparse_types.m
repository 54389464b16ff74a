% Sparse complex, logical and single arrays give the results of their full arrays, c sparse
% and of the input's class, with every option set.
inputs = {[0 1i 0; -1 0 1i; 0 1i 2], logical([1 0; 0 0; 1 0]), single([0 2; 0 0; NaN 2]), ...
          [0 -1i; 0 -1i; 1 0]};
opts = {{}, {'last'}, {'stable'}, {'legacy'}, {'rows'}, {'rows', 'stable'}, {'rows', 'last'}};
for i = 1:numel(inputs)
  A = inputs{i}; S = sparse(A);
  for k = 1:numel(opts)
    o = opts{k};
    [c1, a1, i1] = unique(A, o{:});
    [c2, a2, i2] = unique(S, o{:});
    same = isequaln(full(c2), c1) && isequal(a1, a2) && isequal(i1, i2) && issparse(c2);
    same = same && isequal(class(c2), class(S));
    fprintf('%d.%d %d\n', i, k, double(same));
  end
end
