% A repeat count without a skip is ignored, with one warning per call.
f = fopen('x.bin', 'w'); fwrite(f, [1 2 3 4]); fclose(f);
f = fopen('x.bin');
A = fread(f, Inf, '2*uint8');
assert(isequal(A, [1; 2; 3; 4]));
frewind(f);
[A, n] = fread(f, [2 1], '3*uint8=>uint8', 0);
assert(isequal(A, uint8([1; 2])) && n == 2);
fclose(f);
