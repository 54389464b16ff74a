% The quasi-random state of a fresh process, draws that continue the sequence, and the state set.
A = mx_computeQuasiRand();
disp(sprintf('%s %s %s %d %d', A.Type, class(A.MaxDims), class(A.Offset), A.MaxDims, A.Offset))
show(mx_computeQuasiRand(2,2))
show(mx_computeQuasiRand(3,2))
B = mx_computeQuasiRand(); disp(sprintf('%d', B.Offset))
A.Offset = int64(0); mx_computeQuasiRand(A); C = mx_computeQuasiRand(5,2); show(C(3:5,:))
A.Type = "halton"; mx_computeQuasiRand(A); show(mx_computeQuasiRand(1,3))
A.Type = "reversehalton"; mx_computeQuasiRand(A); show(mx_computeQuasiRand(1,3))
A.Type = 'niederreiter_2'; mx_computeQuasiRand(A); disp(size(mx_computeQuasiRand(int8(3),12)))
fails(@() mx_computeQuasiRand(0,3))
fails(@() mx_computeQuasiRand(2.5,2))
fails(@() mx_computeQuasiRand(1,13))
A.Type = 'sobol'; mx_computeQuasiRand(A);
fails(@() mx_computeQuasiRand(1,41))
A.Type = "foo"; mx_computeQuasiRand(A);
fails(@() mx_computeQuasiRand(1,2))
B = mx_computeQuasiRand(); disp(sprintf('%d', B.Offset))
A.Type = 'sobol'; A.Offset = -2;
fails(@() mx_computeQuasiRand(A))
A.Offset = 1e12; mx_computeQuasiRand(A);
fails(@() mx_computeQuasiRand(1,1))
fails(@() mx_computeQuasiRand(5))
fails(@() mx_computeQuasiRand(1,2,3))
try, [a,b] = mx_computeQuasiRand(); catch e, disp(e); end
