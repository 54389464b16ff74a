% Every operator with a sparse operand agrees with the same operator on full() operands, over a
% table of operands: shapes that expand, empty, all-zero, single-element, NaN/Inf, complex,
% single, and logical for the product. The result is sparse for two sparse operands, for a
% sparse numerator and for every product.
sp = {sparse([1 0 -2; 0 0 3]), sparse(2,3), sparse(5), sparse(1,1), sparse([0 4 0]), ...
      sparse([0; -1]), sparse([NaN 0 Inf; 0 -Inf 0]), sparse([1+2i 0 0; 0 -1i 0]), ...
      sparse(single([0 2 0; 1 0 0])), sparse(single([0 1i 0; 2 0 0])), sparse(0,3), sparse(zeros(2,0))};
de = {[1 2 3; 4 5 6], 0, -3, [0 NaN Inf], [2; 0], [1i 2 0; 0 0 1], single([1 0 2; 0 3 0]), ...
      single([1+1i; 0]), zeros(2,3), zeros(0,3), ones(1,0)};
ops = {@plus, @minus, @rdivide, @ldivide, @times};
names = {'+', '-', './', '.\', '.*'};
% Logical operands take part in the product only.
sp_logical = {sparse([true false true; false false true]), sparse(true), sparse(false(1, 3))};
de_logical = {[true false true; false true true], false, true(2, 1)};
checked = 0;
bad = 0;
for o = 1:numel(ops)
  if o == 5
    operands = [sp sp_logical de de_logical];
    nsp = numel(sp) + numel(sp_logical);
  else
    operands = [sp de];
    nsp = numel(sp);
  end
  for i = 1:numel(operands)
    for j = 1:numel(operands)
      if i > nsp && j > nsp
        continue
      end
      x = operands{i};
      y = operands{j};
      fx = full(x);
      fy = full(y);
      % A dense complex single with a sparse double keeps double precision.
      if o < 5 && ((~issparse(x) && isa(x, 'single') && ~isreal(x) && issparse(y) && isa(y, 'double')) || ...
                   (~issparse(y) && isa(y, 'single') && ~isreal(y) && issparse(x) && isa(x, 'double')))
        fx = double(fx);
        fy = double(fy);
      end
      try
        ref = ops{o}(fx, fy);
      catch
        continue
      end
      if o < 5 && (isempty(x) || isempty(y))
        ref = zeros(0, 0, class(ref));
      end
      R = ops{o}(x, y);
      switch o
        case {1, 2}
          want_sparse = issparse(x) && issparse(y);
        case 3
          want_sparse = issparse(x);
        case 4
          want_sparse = issparse(y);
        case 5
          want_sparse = true;
      end
      ok = isequaln(full(R), ref) && issparse(R) == want_sparse && strcmp(class(R), class(ref)) && ...
           isequal(size(R), size(ref)) && (isempty(R) || isreal(R) == isreal(ref));
      if issparse(R)
        ok = ok && nnz(R) == nnz(ref);
      end
      if ~ok
        bad = bad + 1;
        fprintf('%s: operands %d and %d differ\n', names{o}, i, j);
      end
      checked = checked + 1;
    end
  end
end
fprintf('%d pairs checked, %d differ\n', checked, bad);
