% Each row: A, B, options, expected C, ia, ib. A double or logical pair also runs with
% either operand or both sparse (C sparse, the same values, ia and ib), a pair whose A
% holds integers runs with int16(A) (C int16), and a pair of digits 0-9 without 'rows' as
% text: char, string and cell arrays of the digits' characters (C of that class). Every result must give back its operands:
% C is A(ia) and B(ib) (A(ia,:) and B(ib,:) with 'rows'), and ismember on the same operands
% finds the same common values at the same places.
nan = NaN; e = zeros(0, 1);
cases = {
  [3 1 3 2], [2 3 3], {}, [2 3], [4;1], [1;2]
  [3 1 3 2], [2 3 3], {'stable'}, [3 2], [1;4], [2;1]
  [3 1 3 2], [2 3 3], {'sorted', 'stable'}, [3 2], [1;4], [2;1]
  [nan 1 2], [nan 2], {}, 2, 3, 2
  [nan 1 2], [nan 2], {'stable'}, 2, 3, 2
  [nan nan], nan, {}, zeros(1, 0), e, e
  [-Inf 1 Inf], [Inf -Inf], {}, [-Inf Inf], [1;3], [2;1]
  [1; 2], [2 3], {}, 2, 2, 1
  [1 2], [3 4], {}, zeros(1, 0), e, e
  [1; 2], [3 4], {}, e, e, e
  [], [1 2], {}, e, e, e
  [1 2], zeros(1, 0), {}, e, e, e
  [5 5 1; 2 5 1], [1 5], {}, [1; 5], [5; 1], [1; 2]
  [5 5 1; 2 5 1], [1 5], {'stable'}, [5; 1], [1; 5], [2; 1]
  [1 2 0], [0 5], {}, 0, 3, 1
  [1 2 0], [0 5], {'stable'}, 0, 3, 1
  [0; 1; 0], [1; 0], {}, [0; 1], [1; 2], [2; 1]
  [0; 1; 0], [1; 0], {'stable'}, [0; 1], [1; 2], [2; 1]
  [0 5 7], [1 0 0 5], {}, [0 5], [1; 2], [2; 4]
  [2 0 2 0], [0 0 2], {'stable'}, [2 0], [1; 2], [3; 1]
  [4 4 4], [4 4], {}, 4, 1, 1
  [1 2; 3 4; 1 2], [1 2; 5 6], {'rows'}, [1 2], 1, 1
  [3 4; 1 2], [1 2; 3 4], {'rows'}, [1 2; 3 4], [2; 1], [1; 2]
  [3 4; 1 2], [1 2; 3 4], {'rows', 'stable'}, [3 4; 1 2], [1; 2], [2; 1]
  [3 4; 1 2], [1 2; 3 4], {'Stable', 'ROW'}, [3 4; 1 2], [1; 2], [2; 1]
  [1 nan; 3 4], [1 nan; 3 4], {'rows'}, [3 4], 2, 2
  [1 0 2; 0 0 0; 1 0 2], [0 0 0; 1 0 2], {'rows'}, [0 0 0; 1 0 2], [2; 1], [1; 2]
  [1 0 2; 0 0 0; 1 0 2], [0 0 0; 1 0 2], {'rows', 'stable'}, [1 0 2; 0 0 0], [1; 2], [2; 1]
  [-1 0; 0 -1; 0 1; 1 0], [1 0; 0 1; 0 -1; -1 0], {'rows'}, [-1 0; 0 -1; 0 1; 1 0], [1; 2; 3; 4], [4; 3; 2; 1]
  [1 2; 1 2], [9 9; 1 2; 1 2], {'rows'}, [1 2], 1, 2
  zeros(0, 3), [1 2 3], {'rows'}, e, e, e
  [1 2 3], zeros(0, 3), {'rows'}, e, e, e
  [true false true], [true true], {}, true, 1, 1
  [false true; true false], [true false], {'rows'}, [true false], 2, 1
};

for k = 1:size(cases, 1)
  [A, B, opts] = cases{k, 1:3};
  want = cases(k, 4:6);
  byrows = any(strncmpi(opts, 'row', 3));
  forms = {{A, B, class(A), false}};
  if isa(A, 'double') || islogical(A)
    forms{end + 1} = {sparse(A), B, class(A), true};
    forms{end + 1} = {A, sparse(B), class(A), true};
    forms{end + 1} = {sparse(A), sparse(B), class(A), true};
  end
  if isa(A, 'double') && all(isfinite(A(:))), forms{end + 1} = {int16(A), B, 'int16', false}; end
  if ~byrows && ~isempty(A) && ~isempty(B) && isa(A, 'double') && all(ismember([A(:); B(:)], 0:9))
    forms{end + 1} = {char(A + '0'), char(B + '0'), 'char', false};
    forms{end + 1} = {string(digit_cells(A)), string(digit_cells(B)), 'string', false};
    forms{end + 1} = {digit_cells(A), digit_cells(B), 'cell', false};
  end
  for f = 1:numel(forms)
    [X, Y, cls, sp] = forms{f}{:};
    [c, ia, ib] = intersect(X, Y, opts{:});
    ok = isequal(class(c), cls) && issparse(c) == sp;
    ok = ok && isequal(numbers(full(c)), double(want{1})) && isequal(ia, want{2}) && isequal(ib, want{3});
    ok = ok && isequal(full(intersect(X, Y, opts{:})), full(c));
    [c2, ia2] = intersect(X, Y, opts{:});
    ok = ok && isequal(full(c2), full(c)) && isequal(ia2, ia);
    fa = numbers(full(X)); fb = numbers(full(Y)); fc = numbers(full(c));
    if byrows && ~isempty(fc)
      ok = ok && isequal(fa(ia, :), fc) && isequal(fb(ib, :), fc);
      [tf, loc] = ismember(fc, fb, 'rows');
      ok = ok && all(tf) && isequal(loc, ib);
      [tf, loc] = ismember(fc, fa, 'rows');
      ok = ok && all(tf) && isequal(loc, ia);
      ok = ok && isequal(size(unique(fa(ismember(fa, fb, 'rows'), :), 'rows'), 1), size(fc, 1));
    elseif ~byrows
      ok = ok && isequal(col(fa(ia)), fc(:)) && isequal(col(fb(ib)), fc(:));
      [tf, loc] = ismember(fc, fb);
      ok = ok && all(tf(:)) && isequal(loc(:), ib);
      [tf, loc] = ismember(fc, fa);
      ok = ok && all(tf(:)) && isequal(loc(:), ia);
      common = unique(fa(ismember(fa, fb)));
      ok = ok && isequal(sort(double(fc(:))), double(common(:)));
    end
    if ok
      fprintf('%d.%d ok\n', k, f);
    else
      fprintf('%d.%d FAIL\n', k, f); disp(full(c)); disp(ia); disp(ib);
    end
  end
end

function v = col(x)
  v = x(:);
end

% Text of digits back to numbers, in its shape; numbers as doubles.
function v = numbers(x)
  if ischar(x)
    v = double(x) - 48;
  elseif isstring(x) || iscell(x)
    v = reshape(double([char(x(:)); zeros(0, 1)]) - 48, size(x));
  else
    v = double(x);
  end
end

function c = digit_cells(x)
  c = cell(size(x));
  for k = 1:numel(x), c{k} = char(x(k) + '0'); end
end
