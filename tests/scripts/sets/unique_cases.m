% Each row: A, options, expected c, ia, ic. A double or logical row also runs as sparse(A)
% (c sparse, the same values, ia and ic). Every result must give back A: c(ic) is A(:) (with
% 'rows', c(ic,:) is A) and A(ia) is c (A(ia,:)), NaN counting as equal to NaN here.
nan = NaN;
a = [9 9 9 9 9 9 8 8 8 8 7 7 7 6 6 6 5 5 4 2 1];
ic_a = [8;8;8;8;8;8;7;7;7;7;6;6;6;5;5;5;4;4;3;2;1];
cases = {
  a, {}, [1 2 4 5 6 7 8 9], [21;20;19;17;14;11;7;1], ic_a
  a, {'last'}, [1 2 4 5 6 7 8 9], [21;20;19;18;16;13;10;6], ic_a
  a, {'legacy'}, [1 2 4 5 6 7 8 9], [21 20 19 18 16 13 10 6], ic_a'
  a, {'first', 'legacy'}, [1 2 4 5 6 7 8 9], [21 20 19 18 16 13 10 6], ic_a'
  a, {'stable'}, [9 8 7 6 5 4 2 1], [1;7;11;14;17;19;20;21], [1;1;1;1;1;1;2;2;2;2;3;3;3;4;4;4;5;5;6;7;8]
  a, {'sorted'}, [1 2 4 5 6 7 8 9], [21;20;19;17;14;11;7;1], ic_a
  [1 nan nan 2], {}, [1 2 nan nan], [1;4;2;3], [1;3;4;2]
  [1 nan nan 2], {'stable'}, [1 nan nan 2], [1;2;3;4], [1;2;3;4]
  [nan 1 nan], {}, [1 nan nan], [2;1;3], [2;1;3]
  [nan 1 nan], {'stable'}, [nan 1 nan], [1;2;3], [1;2;3]
  [nan 1 nan], {'last'}, [1 nan nan], [2;1;3], [2;1;3]
  [3 1; 1 2], {}, [1;2;3], [2;4;1], [3;1;1;2]
  [5 -1 5; 0 5 -1], {}, [-1;0;5], [3;2;1], [3;2;1;3;3;1]
  [5 -1 5; 0 5 -1], {'last'}, [-1;0;5], [6;2;5], [3;2;1;3;3;1]
  [5 -1 5; 0 5 -1], {'stable'}, [5;0;-1], [1;2;3], [1;2;3;1;1;3]
  [0 0 3 0 3], {}, [0 3], [1;3], [1;1;2;1;2]
  [0 0 3 0 3], {'last'}, [0 3], [4;5], [1;1;2;1;2]
  [0 0 3 0 3], {'stable'}, [0 3], [1;3], [1;1;2;1;2]
  [3 0 3 0 0], {'stable'}, [3 0], [1;2], [1;2;1;2;2]
  [3 0 3 0 0], {'legacy'}, [0 3], [5 3], [2 1 2 1 1]
  [2 0 -1], {}, [-1 0 2], [3;2;1], [3;2;1]
  [nan 0 nan], {}, [0 nan nan], [2;1;3], [2;1;3]
  [nan 0 nan], {'stable'}, [nan 0 nan], [1;2;3], [1;2;3]
  [0 -0 0], {'last'}, 0, 3, [1;1;1]
  zeros(2), {}, 0, 1, [1;1;1;1]
  zeros(2), {'last'}, 0, 4, [1;1;1;1]
  [-2; 4; -2], {}, [-2;4], [1;2], [1;2;1]
  [-2; 4; -2], {'legacy'}, [-2;4], [3;2], [1;2;1]
  7, {}, 7, 1, 1
  7, {'legacy'}, 7, 1, 1
  [true false true], {}, [false true], [2;1], [2;1;2]
  [true false true], {'last'}, [false true], [2;3], [2;1;2]
  [true false true], {'stable'}, [true false], [1;2], [1;2;1]
  [true; true], {'last'}, true, 2, [1;1]
  [false true; true false; false true], {}, [false; true], [1;2], [1;2;1;2;1;2]
  [false true; true false; false true], {'last'}, [false; true], [5;6], [1;2;1;2;1;2]
  [3 4; 1 2; 3 4], {'rows'}, [1 2; 3 4], [2;1], [2;1;2]
  [3 4; 1 2; 3 4], {'rows', 'last'}, [1 2; 3 4], [2;3], [2;1;2]
  [3 4; 1 2; 3 4], {'rows', 'legacy'}, [1 2; 3 4], [2;3], [2;1;2]
  [3 4; 1 2; 3 4], {'rows', 'stable'}, [3 4; 1 2], [1;2], [1;2;1]
  [1 0; 0 2; 1 0], {'rows'}, [0 2; 1 0], [2;1], [2;1;2]
  [1 0; 0 2; 1 0], {'rows', 'stable'}, [1 0; 0 2], [1;2], [1;2;1]
  [-1 5; 0 0; 0 3; 2 0; 0 0], {'rows'}, [-1 5; 0 0; 0 3; 2 0], [1;2;3;4], [1;2;3;4;2]
  [-1 5; 0 0; 0 3; 2 0; 0 0], {'rows', 'last'}, [-1 5; 0 0; 0 3; 2 0], [1;5;3;4], [1;2;3;4;2]
  [0 0; 7 1; 0 0], {'rows', 'stable'}, [0 0; 7 1], [1;2], [1;2;1]
  zeros(3, 2), {'rows'}, [0 0], 1, [1;1;1]
  zeros(3, 2), {'rows', 'legacy'}, [0 0], 3, [1;1;1]
  [nan 1; nan 1], {'rows'}, [nan 1; nan 1], [1;2], [1;2]
  [nan 1; nan 1], {'rows', 'stable'}, [nan 1; nan 1], [1;2], [1;2]
  [1 nan; 1 nan; 1 2], {'rows'}, [1 2; 1 nan; 1 nan], [3;1;2], [2;3;1]
  [2 1; 1 nan; 2 1], {'rows', 'stable'}, [2 1; 1 nan], [1;2], [1;2;1]
  [1 2 3], {'rows'}, [1 2 3], 1, 1
  [1 2; 1 1; 0 5; 1 2], {'ROW'}, [0 5; 1 1; 1 2], [3;2;1], [3;2;1;3]
  [true false; true false; false true], {'rows'}, [false true; true false], [3;1], [2;2;1]
};

for k = 1:size(cases, 1)
  A = cases{k, 1}; opts = cases{k, 2};
  want = cases(k, 3:5);
  forms = {A};
  if isa(A, 'double') || islogical(A), forms{2} = sparse(A); end
  for f = 1:numel(forms)
    X = forms{f};
    [c, ia, ic] = unique(X, opts{:});
    ok = isequal(issparse(c), issparse(X)) && isequal(class(c), class(X));
    ok = ok && isequaln(full(c), want{1}) && isequaln(ia, want{2}) && isequaln(ic, want{3});
    % Only c is asked for: the same c.
    ok = ok && isequaln(full(unique(X, opts{:})), want{1});
    byrows = names_rows(opts);
    if byrows
      ok = ok && isequaln(full(c(ic, :)), full(X)) && isequaln(full(X(ia, :)), full(c));
    else
      back = c(ic); taken = X(ia); whole = X(:);
      ok = ok && isequaln(full(back(:)), full(whole)) && isequaln(full(taken(:)), full(c(:)));
    end
    if ok
      fprintf('%d.%d ok\n', k, f);
    else
      fprintf('%d.%d FAIL\n', k, f); disp(full(c)); disp(ia); disp(ic);
    end
  end
end

function r = names_rows(opts)
  r = false;
  for i = 1:numel(opts)
    w = opts{i};
    if numel(w) >= 3 && (isequal(w(1:3), 'row') || isequal(w(1:3), 'ROW')), r = true; end
  end
end
