% A sparse matrix grown past memory by one assignment is refused and keeps its value.
S = sparse(1);
try
  S(1, 1e18) = 1;
catch err
  disp(err)
end
try
  S(1e18, :) = 1;
catch err
  disp(err)
end
size(S)
S(2, 3) = 5;
nnz(S)
