% tensorprod: contractions against sums written out with permute and reshape, the outer and inner
% products, the result classes and the refusals.
A = rand(2, 3, 4); B = rand(4, 3, 5);
C = tensorprod(A, B, [2 3], [2 1]);
W = reshape(A, 2, 12) * reshape(permute(B, [2 1 3]), 12, 5);
disp(size(C)), disp(max(abs(C(:) - W(:))) < 1e-12)
C = tensorprod(A, B, 3, 1);
W = reshape(reshape(A, 6, 4) * reshape(B, 4, 15), [2 3 3 5]);
disp(size(C)), disp(max(abs(C(:) - W(:))) < 1e-12)
A = rand(3, 3) + 1i * rand(3, 3); B = rand(3, 3) - 1i * rand(3, 3);
disp(abs(tensorprod(A, B, 2, 1) - A * B) < 1e-12)
disp(abs(tensorprod(A, B, 1) - A.' * B) < 1e-12)
disp(abs(tensorprod(A, B, 'all') - sum(A(:) .* B(:))) < 1e-12)
C = tensorprod(ones(2, 2, 3, 4), ones(4, 2, 3, 4, 2), [2 3], [5 3]);
disp([size(C) C(1)]), disp(all(C(:) == 6))
disp(tensorprod([1 2; 3 4], [1 2; 3 4], 'all'))
disp(tensorprod([1 2; 3 4], [1 2; 3 4], 'a')), disp(tensorprod([1 2; 3 4], [1 2; 3 4], ''))
A = rand(2, 3); B = rand(4, 5);
C = tensorprod(A, B);
W = reshape(A(:) * B(:).', [2 3 4 5]);
disp(size(C)), disp(isequal(C, W)), disp(isequal(tensorprod(A, B, []), C) && isequal(tensorprod(A, B, [], []), C))
disp(size(tensorprod(A, B, 'NumDimensionsA', 3)))
C = tensorprod(A, B, 5, 3);
disp(size(C)), disp(isequal(C(:), W(:)))
disp(size(tensorprod(rand(3, 4), rand(3, 4, 5), [1 2], [1 2]))), disp(size(tensorprod(rand(3, 4), rand(3, 4), [1 2])))
disp(size(tensorprod(rand(2, 3), rand(4, 3), 2, 2, 'NumDimensionsA', 4)))
C = tensorprod(zeros(2, 0), zeros(7, 3), 2, 1);
disp(size(C)), disp(nnz(C))
disp({class(tensorprod(single(A), B)), class(tensorprod(A, 1i * B)), class(tensorprod(single(A), 1i * B, 'NumDimensionsA', 2))})
disp(isreal(tensorprod(A, complex(B))))
s = tensorprod(single([1 2 3]), single([4 5 6]), 'all'); disp(class(s)), disp(s)
disp(size(tensorprod(ones(2, 3), ones(2, 1), 3, 2)))
A = ones(2, 3);
bad = {
    {ones(2), sparse(eye(2))}
    {int8(ones(2)), ones(2)}
    {A, ones(3, 2), 'all'}
    {ones(2), ones(2), [1 2], 1}
    {A, A, 'All'}
    {A, A, 1, 'all'}
    {A, A, 'all', 1}
    {A, A, 1, 2, 3}
    {A, A, [1 2; 3 4]}
    {A, A, zeros(1, 0)}
    {A, A, 0}
    {A, A, 1.5}
    {A, A, 'NumDimensionsA'}
    {A, A, 'NumDimensionsA', 3, 1}
    {A, A, 'NumDimensionsA', 1}
    {A, A, 'NumDimensionsA', 'x'}
    {A, A, 3, 1, 'NumDimensionsA', 2}
    {rand(3), rand(3), [1 1], [1 2]}
    {A, A.', 1}
    {ones(2, 1), ones(2, 3), 3, 2}
    {A}
    {A, A, 1, 1, 'NumDimensionsA', 3, 1}
};
for k = 1:numel(bad)
    try, tensorprod(bad{k}{:}); fprintf('tensorprod case %d: no error\n', k); catch e, disp(e), end
end
try, [a, b] = tensorprod(A, A); catch e, disp(e), end
