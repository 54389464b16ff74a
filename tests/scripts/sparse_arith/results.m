% Plus, minus and division with a sparse operand: result classes, sparse and dense results,
% implicit expansion, quotients by implicit zeros, conversions and the refusals.
S = sparse([1 0; 0 2]);
F = S + 1
G = S - 1
R = S - S
disp([issparse(F) issparse(R) nnz(R)])
R = sparse([1; 0; 2]) + sparse([10 0])
R = sparse(5) + sparse([-5 0 0; 0 0 0; 0 0 0]);
disp([size(R) nnz(R)])
% Result classes: single wins, complex wins, but a dense complex single with a sparse double
% stays double.
pairs = {single(1) + sparse(1), single(1+1i) + sparse(2), sparse(2) - single(1+1i), ...
         sparse(1i) - sparse(single(1)), single(2) ./ sparse(4), sparse(single(3)) .\ (1+1i), ...
         single(1+1i) ./ sparse(2), sparse(2) ./ single(1+1i), sparse(2) ./ (1+1i)};
for k = 1:numel(pairs)
  v = pairs{k};
  fprintf('%s %d %d\n', class(v), double(issparse(v)), double(isreal(v)));
end
% Quotients by implicit zeros are stored.
R = sparse([1 0 -2]) ./ 0
D = 1 ./ sparse([2 0])
R = sparse([3 0; 0 0]) ./ sparse([2 0; 0 0])
R = sparse([0 6 0]) .\ 3
R = sparse([0 0]) ./ [1 0]
R = sparse([1 NaN]) + sparse([Inf -Inf])
% A stored or implicit zero takes part as +0: the signs show through 1/x.
disp(1 ./ full(sparse(-0) + (-0)))
disp(1 ./ imag(complex(3, -0) + sparse(2)))
disp(1 ./ imag(complex(3, -0) - sparse(2)))
disp(1 ./ imag(1 - sparse([1i 0])))
% A double is rounded to single before the step, not after it.
disp(single(1) + sparse(2^-24 + 2^-50) == 1)
disp((1 + 2^-24) + sparse(single(2^-24)) == 1)
disp(isinf(single(-3e38) + sparse(4e38)))
z = complex(single(3e38), single(0));
disp([isfinite(z + sparse(complex(3e38, 0))) isfinite(z + sparse(single(complex(3e38, 0))))])
% Complex quotients by zero follow the full complex division.
R = sparse([2 2+3i 0]) ./ sparse([0 0 0])
% Expansion: a column with a row, a single element everywhere.
R = sparse([1; 2; 3]) - [10 20]
R = [1 2; 3 4] ./ sparse(2)
% Empty operands give 0x0.
E = zeros(0, 3) + sparse(1, 3);
disp([size(E) issparse(E)])
E = sparse(0, 3) - sparse(1, 3);
disp([size(E) issparse(E)])
% The operand need not be contiguous.
A = magic(4);
disp(isequal(A(:, 1:2:end) + sparse([1 0; 0 2; 0 0; 3 0]), A(:, [1 3]) + [1 0; 0 2; 0 0; 3 0]))
% A huge matrix divided by a number keeps its few entries.
S = sparse(1e6, 1e6); S(3, 4) = 8; R = S ./ 2;
disp([nnz(R) full(R(3, 4))])
R = S - S;
disp(nnz(R))
% A dense column against a huge sparse matrix: only the divisor's zeros add entries.
R = S ./ [ones(1e6 - 1, 1); 0];
disp(nnz(R))
disp([full(R(3, 4)) full(R(1e6, 7))])
x = sparse([1 2]); x = x + x;
disp(full(x))
cases = {@() zeros(0, 3) + sparse(2, 3), @() sparse(true) + 1, @() int8(1) - sparse(1), ...
         @() sparse(1) + int8(1), @() sparse(1) - 'a', @() true ./ sparse(1), ...
         @() ones(2, 3) + sparse(ones(3, 2)), @() sparse(ones(2, 3)) - sparse(ones(3, 2)), ...
         @() sparse(ones(3, 2)) ./ ones(2, 3), @() sparse(ones(3, 2)) ./ sparse(ones(2, 3)), ...
         @() ones(2, 2, 2) + sparse(1), @() {1} - sparse(1)};
for k = 1:numel(cases)
  try
    cases{k}();
    disp('no error');
  catch err
    disp(err);
  end
end
