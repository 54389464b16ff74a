% The sparse identity: sizes from nothing, one or two scalars or a two-element vector; the
% class is always sparse double.
S = speye()
cases = {{3}, {2, 4}, {[2 4]}, {[4; 2]}, {-1}, {3, -2}, {[]}, {0, 5}, {int8(2), 3}};
for k = 1:numel(cases)
  S = speye(cases{k}{:});
  fprintf('%d x %d, nnz %d, %s, sparse %d\n', size(S, 1), size(S, 2), nnz(S), class(S), double(issparse(S)));
end
full(speye(2, 4))
full(speye([4; 2]))
isequal(full(speye(3)), eye(3))
bad = {{2.5}, {[2 3 4]}, {1, 2, 3}, {'a', NaN}};
for k = 1:numel(bad)
  try
    speye(bad{k}{:});
  catch err
    disp(err)
  end
end
