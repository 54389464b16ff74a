% Handles to builtins called again and again from one call node: each call runs the builtin its
% handle names, an object argument's method first, with one result or several, and a failing call
% reports as any call of the builtin does.
hs = {@abs, @sqrt, @numel, @abs};
r = zeros(1, 8);
for k = 1:8
  f = hs{mod(k, 4) + 1};
  r(k) = f(-16 + k);
end
disp(mat2str(r, 4))
args = {-3, Scaled(4), [1 -2], Scaled(-5), -6};
out = cell(size(args));
for k = 1:numel(args)
  f = @abs;
  out{k} = f(args{k});
end
disp(out)
g = @max;
for k = 1:2
  [m, i] = g([3 9 k * 10]);
  fprintf('%g at %d\n', m, i);
end
disp(cellfun(@numel, {[1 2], 'abc', {}, Scaled(1)}))
h = @mod;
for k = 1:2
  try
    h(k)
  catch err
    disp(err)
  end
end
h(7, 4)
cellfun(@mod, {1, 2})
