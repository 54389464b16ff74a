% Long sums in statements of double scalars (a script's assignment, a loop body, loop and branch
% conditions, a function body run in place) give their value, or the one nesting error when too
% deep for evaluation; the run goes on.
terms = @(n) ['1' repmat('+1', 1, n - 1)];
f = fopen('long_sum.m', 'w');
fprintf(f, 'x = %s;\n', terms(2500));
fprintf(f, 'for k = 1:3\n  y = k + %s;\nend\n', terms(2500));
fprintf(f, 'while y < %s\n  y = y + 1;\nend\n', terms(2505));
fprintf(f, 'if y == %s\n  y = -y;\nend\n', terms(2505));
fclose(f);
f = fopen('long_fn.m', 'w');
fprintf(f, 'function r = long_fn(a)\nr = a + %s;\nend\n', terms(2500));
fclose(f);
f = fopen('too_long.m', 'w');
fprintf(f, 'for k = 1:2\n  z = %s;\nend\n', terms(100000));
fclose(f);
rehash
long_sum
disp([x y])
s = 0;
for k = 1:3
  s = s + long_fn(k);
end
disp(s)
try
  too_long
catch e
  disp(e)
end
disp(exist('z', 'var'))
