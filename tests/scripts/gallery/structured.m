% gcdmat, lehmer, minij, jordbloc, pei and poisson: orders read as real or integer numbers,
% the class of the scalar parameter and the sparse Poisson matrix.
csv('%d', gallery('minij', 3), gallery('gcdmat', 4))
show('minij 3 7', gallery('minij', 3, 7))
show('gcdmat 2.9', gallery('gcdmat', 2.9))
show('gcdmat -1', gallery('gcdmat', -1))
show('gcdmat 0.5', gallery('gcdmat', 0.5))
show('gcdmat 6', gallery('gcdmat', 6))
show('lehmer 3', gallery('lehmer', 3))
show('lehmer NaN', gallery('lehmer', NaN))
show('minij NaN', gallery('minij', NaN))
show('jordbloc 3', gallery('jordbloc', 3))
show('jordbloc single', gallery('jordbloc', 3, single(2)))
show('jordbloc complex', gallery('jordbloc', 2, 1+2i))
show('jordbloc sparse', gallery('jordbloc', 3, sparse(5)))
show('jordbloc sparse 0', gallery('jordbloc', 3, sparse(0)))
show('jordbloc sparse complex single', gallery('jordbloc', 2, sparse(single(1i))))
show('jordbloc -2', gallery('jordbloc', -2, 5))
show('pei 3', gallery('pei', 3))
show('pei complex', gallery('pei', 2, 1i))
show('pei complex -0', gallery('pei', 2, complex(1, -0)))
show('pei single', gallery('pei', 2, single(0.1)))
show('poisson 1', gallery('poisson', 1))
show('poisson 2', gallery('poisson', 2))
A = gallery('poisson', 3);
fprintf('poisson 3: %d %d %d %d\n', nnz(A), size(A, 1), double(isequal(A, A.')), full(sum(A(:))));
disp(full(A(4:6, :)))
calls = {{'gcdmat', NaN}, {'gcdmat', Inf}, {'gcdmat', {1}}, {'gcdmat', 3, 7}, {'lehmer', Inf}, {'lehmer', -Inf}, ...
         {'minij', {2}}, {'jordbloc', 3, [1 2]}, {'jordbloc', 3, int8(2)}, {'jordbloc', 2.5}, {'jordbloc', 3, 1, 1}, ...
         {'jordbloc', 3, {1}}, {'pei', 3, true}, {'pei', 3, [1 2]}, {'pei', 3, sparse(true)}, {'pei', 'x', 1}, ...
         {'poisson', 0}, {'poisson', -1}, {'poisson', 1.5}, {'poisson', 2, 3}, {'poisson', 2^40}};
refusals(calls)
try
  [a, b] = gallery('minij', 2);
catch err
  disp(err);
end
% Sizes that cannot exist are refused with the out-of-memory message, never wrapped.
S = sparse(2^40, 1); S(1) = 1;
T = sparse(2^40, 2); T(1, 2) = 3;
calls = {{'circul', S}, {'compar', T, 1}, {'minij', 2^32}, {'orthog', 2^32, 5}, {'gcdmat', 2^40}, {'chow', 2^33}};
refusals(calls)
U = gallery('compar', T); show('compar tall sparse k 0', U(1, :))
