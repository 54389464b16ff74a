function D = neighbour_differences(X, n, dim)
% The n-th differences along dim (1 or 2) as n passes of the elementwise minus of neighbouring
% rows or columns; char and logical count as double.
  if ischar(X) || islogical(X)
    X = double(X);
  end
  D = X;
  for p = 1:n
    if dim == 1
      D = D(2:end, :) - D(1:end-1, :);
    else
      D = D(:, 2:end) - D(:, 1:end-1);
    end
  end
end
