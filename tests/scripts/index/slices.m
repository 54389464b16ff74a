% One column A(:, j) and one row A(i, :) of a matrix: every element class, every spelling of
% the scalar subscript, checked against the same selection made one element at a time.
M = reshape(1:20, 4, 5);
arrays = {M, int8(M), uint16(M), int64(-M), single(M / 4), M > 9, M + 2i * M, ...
          single(M) - 1i, char(M + 64), logical(mod(M, 3))};
bad = 0;
for a = 1:numel(arrays)
  A = arrays{a};
  for j = 1:5
    C = A(:, j);
    E = A(1:4, j);
    for i = 1:4
      E(i) = A(i + 4 * (j - 1));
    end
    if ~isequal(size(C), [4 1]) || ~strcmp(class(C), class(A)) || ~isequal(C, E), bad = bad + 1; disp([a j]); end
    % The same column through a run and through a scattered list.
    S = A(:, [j 1 j]);
    if ~isequal(A(:, j:j), C) || ~isequal(S(:, 3), C), bad = bad + 1; disp([a j]); end
  end
  for i = 1:4
    R = A(i, :);
    E = A(i, 1:5);
    for j = 1:5
      E(j) = A(i + 4 * (j - 1));
    end
    if ~isequal(size(R), [1 5]) || ~strcmp(class(R), class(A)) || ~isequal(R, E), bad = bad + 1; disp([a i]); end
    S = A([i 2 i], :);
    if ~isequal(A(i:i, :), R) || ~isequal(S(3, :), R), bad = bad + 1; disp([a i]); end
  end
end
bad
% The subscript as end, an expression, another class, a logical, a one-element run, the colon
% as text, and a colon on both sides.
M(:, end)'
M(end - 1, :)
M(:, int8(2))'
M(single(3), :)
M(:, true)'
M(:, 2:2)'
M(':', 3)'
M(2, ":")
size(M(:, :))
M(:, [])
M([], :)
% The result is a copy: writing it leaves the source alone, and the other way round.
c = M(:, 2);
c(1) = -1;
M(1, 2)
d = M(3, :);
M(3, 1) = 100;
d(1)
% Vectors, scalars, empty arrays and pages.
v = 1:4;
v(1, :)
v(:, 3)
w = (1:3)';
w(:, 1)'
s = 7;
s(:, 1)
s(1, :)
z = zeros(0, 3);
size(z(:, 2))
y = zeros(3, 0);
size(y(1, :))
P = reshape(1:24, 2, 3, 4);
P(:, 2)'
P(2, :)
size(P(:, 5))
% Subscripts outside the array or not positive whole numbers give the messages they always did.
subs = {0, 6, 1.5, -1, NaN, Inf, 2 + 1i};
for k = 1:numel(subs)
  try
    M(:, subs{k})
  catch err
    disp(err)
  end
  try
    M(subs{k}, :)
  catch err
    disp(err)
  end
end
try
  z(:, 4)
catch err
  disp(err)
end
try
  y(:, 1)
catch err
  disp(err)
end
% A colon passed on and kept by a function, then written, leaves later colons as they were.
keep = @(varargin) varargin;
k = keep(:, 1);
class(k{1})
k{1}(1) = 'x';
k{1}
M(:, 1)'
M(1, :)
