% Assigning [] deletes elements, rows or columns.
a = 1:6;
a(2) = []
a([1 1 3]) = []
a(logical([1 0 0])) = []
M = magic(4);
M(2, :) = []
M(:, [1 3]) = []
M(:) = []
N = magic(3);
N(:, :) = []
P = magic(3);
P([]) = []
try
  Q = magic(3);
  Q(1, 2) = [];
catch err
  disp(err)
end
try
  Q = magic(3);
  Q(5) = [];
  size(Q)
catch err
  disp(err)
end
try
  undefined_thing(2) = [];
catch err
  disp(err)
end
try
  R = 1:3;
  R(5) = [];
catch err
  disp(err)
end
col = (1:3)';
col(2) = [];
size(col)
E = zeros(2, 0);
E(1, :) = [];
size(E)
