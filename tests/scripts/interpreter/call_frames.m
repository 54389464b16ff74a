% Call frames built from reused parts: the counts, variables and captured values of one call
% never show in another.
[a, b] = count_args(1, 2, 3);
c = count_args();
held = {a, b, c};
[d, e] = count_args('x');
disp([held{:}, d, e])
class(a)
for k = 1:3
  n(k) = count_args(k, k);
end
disp(n)
disp(maybe_local(1))
disp(maybe_local(2))
h1 = keep_handle(10);
h2 = keep_handle(20, 0);
disp([h1() h2()])
disp(recurse_args(2))
