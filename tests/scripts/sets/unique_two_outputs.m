% With one or two outputs unique skips ic; c and ia must be those of the three-output call,
% for every order option, dense and sparse.
inputs = {[3 1 NaN 3 0 1 -0], [2; 0; 2; 0; 5], int8([5 -3 5 2 2 -128]), 'hello', ...
          sparse([0 3 0 3 -1 0]), sparse([1 0; 0 2; 1 0]), sparse(logical([1 0 1 1]))};
opts = {{}, {'stable'}, {'last'}, {'legacy'}, {'first'}};
for i = 1:numel(inputs)
  for k = 1:numel(opts)
    o = opts{k};
    [c3, a3, i3] = unique(inputs{i}, o{:});
    [c2, a2] = unique(inputs{i}, o{:});
    c1 = unique(inputs{i}, o{:});
    if ~(isequaln(c2, c3) && isequal(a2, a3) && isequaln(c1, c3))
      fprintf('input %d, options %d: differs from the three-output call\n', i, k);
    end
  end
end
% A large sparse matrix costs its stored entries only.
s = sparse([1 5 7], [2 9 100000], [3 4 -1], 100000, 100000);
[c, ia] = unique(s, 'stable'); disp(full(c')); disp(mat2str(ia'));
[c, ia] = setdiff(s, 4); disp(full(c')); disp(mat2str(ia'));
