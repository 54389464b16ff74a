% Logical-mask assignment, with a value array and with a scalar, over masks of long runs and of
% mixed values at lengths around the kernel's blocks, against the same assignment by positions.
lens = [1 7 8 9 63 64 65 127 128 129 200];
kinds = {'double', 'single', 'int8', 'uint16', 'int64', 'char', 'logical'};
make = @(kind, x) feval(kind, x);
rng(7);
bad = 0;
for n = lens
  masks = {rand(1, n) > 0.5, true(1, n), false(1, n), (1:n) > n / 2, (1:n) <= n / 3, ...
           mod(1:n, 64) < 32, [true(1, n - 1) false], [false(1, n - 1) true]};
  for c = 1:numel(kinds)
    for q = 1:numel(masks)
      m = masks{q};
      idx = find(m);
      A0 = make(kinds{c}, mod(round(100 * rand(n, 1)), 2 + 90 * ~strcmp(kinds{c}, 'logical')) + 32 * strcmp(kinds{c}, 'char'));
      v = make(kinds{c}, mod(round(100 * rand(numel(idx), 1)), 2 + 90 * ~strcmp(kinds{c}, 'logical')) + 32 * strcmp(kinds{c}, 'char'));
      s = A0(end);
      A = A0; A(m) = v;
      B = A0; B(idx) = v;
      S = A0; S(m) = s;
      T = A0; T(idx) = s;
      if ~isequal(A, B) || ~isequal(S, T) || ~strcmp(class(A), kinds{c}) || ~isequal(size(A), size(A0))
        bad = bad + 1;
        fprintf('%s, length %d, mask %d\n', kinds{c}, n, q);
      end
    end
  end
end
fprintf('mismatches: %d\n', bad);
% NaN and signed zeros travel as they are.
A = [1 2 3 4 5]; A(logical([1 0 1 0 1])) = [NaN -0 Inf];
disp(1 ./ A(3)); disp(isnan(A(1))); disp(A)
