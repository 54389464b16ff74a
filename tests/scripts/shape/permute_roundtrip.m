% permute, ipermute and their round trip.
A = reshape(1:24, 2, 3, 4);
B = permute(A, [3 1 2]);
sb = size(B)
C = ipermute(B, [3 1 2]);
sc = size(C)
B1 = B(:, :, 1)
A4 = A(:, :, 4)
C4 = C(:, :, 4)
T = permute([1 2 3; 4 5 6], [2 1])
permute(A, [1 2])
