% A row count near the top of the 64-bit range: the result would need that many rows, which no
% memory holds, so each call fails with the allocation message instead of computing a column
% count that wraps around.
f = fopen('b.bin', 'w'); fwrite(f, 1:7); fclose(f);
f = fopen('b.bin');
sizes = {[1e19 Inf], [2^63 Inf], [1e300 Inf]};
for k = 1:numel(sizes)
    frewind(f);
    try, fread(f, sizes{k}), catch err, disp(err), end
    frewind(f);
    try, fread(f, sizes{k}, 'uint8=>char'), catch err, disp(err), end
end
fclose(f);
f = fopen('t.txt', 'w'); fprintf(f, 'abc 4\n'); fclose(f);
f = fopen('t.txt');
try, fscanf(f, '%c', [1e19 1]), catch err, disp(err), end
frewind(f);
try, fscanf(f, '%c', [2^63 2]), catch err, disp(err), end
fclose(f);
try, sscanf('abc', '%c', [1e19 1]), catch err, disp(err), end
try, sscanf('abc', '%c', [1e30 1]), catch err, disp(err), end
% Rows that fit still round the column count up.
f = fopen('b.bin'); [A, n] = fread(f, [3 Inf]), fclose(f);
[A, n] = sscanf('abcde', '%c', [2 Inf])
