% Complex matrices whose elements fill a whole number of huge pages, factorized to their last
% element: the singular values, the 2-norm and the rank of a rank-2 matrix.
for sz = [64 2048; 2048 64; 128 1024]'
    X = (1 + 2i) * ones(sz');
    X(1, 1) = 5;
    s = svd(X);
    fprintf('%d x %d: %d values, rank %d, 2-norm matches %d\n', sz(1), sz(2), numel(s), ...
            sum(s > 1e-10 * s(1)), double(abs(norm(X) - s(1)) <= 1e-12 * s(1)));
end
