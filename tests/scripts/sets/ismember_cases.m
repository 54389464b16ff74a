% Each row: A, B, options, expected LIA and LocB. Every row also runs for each pair of the
% classes listed with it (A and B cast), and the answer must agree with intersect: the
% members are the elements of A that intersect finds, and B(LocB) gives them back.
nan = NaN;
ints = {'double', 'single', 'int8', 'uint16', 'int64', 'uint64'};
cases = {
  [2 5 2], [2 2 5], {}, [true true true], [1 3 1], ints
  [2 5 2], [2 2 5], {'legacy'}, [true true true], [2 3 2], ints
  [1 7; 3 4], [4 1 1], {}, [true false; false true], [2 0; 0 1], ints
  [1 7; 3 4], [4 1 1], {'legacy'}, [true false; false true], [3 0; 0 1], ints
  [nan 1 0], [nan 0 -0 1], {}, [false true true], [0 4 2], {'double', 'single'}
  [-0 5], 0, {}, [true false], [1 0], {'double'}
  [Inf -Inf], [-Inf 1 Inf], {}, [true true], [3 1], {'double', 'single'}
  [], [1 2], {}, zeros(0, 0) == 1, zeros(0, 0), ints
  zeros(1, 0), [1 2], {}, zeros(1, 0) == 1, zeros(1, 0), ints
  [1 2], [], {}, [false false], [0 0], ints
  [3; 1; 3], [3 3 1], {}, [true; true; true], [1; 3; 1], ints
  [1 2; 3 4], [3 4; 1 2; 3 4], {'rows'}, [true; true], [2; 1], ints
  [1 2; 3 4], [3 4; 1 2; 3 4], {'rows', 'legacy'}, [true; true], [2; 3], ints
  [1 2; 5 6; 1 2], [1 2; 1 2], {'row'}, [true; false; true], [1; 0; 1], ints
  [1 nan; 2 2], [1 nan; 2 2], {'rows'}, [false; true], [0; 2], {'double'}
  zeros(0, 2), [1 2], {'rows'}, zeros(0, 1) == 1, zeros(0, 1), ints
  [1 2], zeros(0, 2), {'rows'}, false, 0, ints
  [true false], [false false], {}, [false true], [0 1], {'logical', 'double'}
};

for k = 1:size(cases, 1)
  [A, B, opts, lia, locb, classes] = cases{k, :};
  byrows = any(strncmp(opts, 'row', 3));
  legacy = any(strcmp(opts, 'legacy'));
  n = 0; ok = true;
  for i = 1:numel(classes)
    for j = 1:numel(classes)
      X = cast(A, classes{i}); Y = cast(B, classes{j});
      [tf, loc] = ismember(X, Y, opts{:});
      good = isequal(tf, lia) && islogical(tf) && isequal(loc, locb) && isa(loc, 'double');
      good = good && isequal(ismember(X, Y, opts{:}), tf);
      if byrows
        good = good && isequal(double(Y(loc(tf), :)), double(X(tf, :)));
        if ~isempty(X) && ~isempty(Y) && ~legacy
          common = intersect(double(X), double(Y), 'rows');
          good = good && isequal(unique(double(X(tf, :)), 'rows'), common);
        end
      else
        good = good && isequal(double(col(Y(loc(tf)))), double(col(X(tf))));
        if ~legacy, good = good && isequal(col(unique(double(X(tf)))), col(intersect(double(X), double(Y)))); end
      end
      if ~good, fprintf('%d FAIL %s %s\n', k, classes{i}, classes{j}); disp(tf); disp(loc); end
      ok = ok && good; n = n + 1;
    end
  end
  if ok, fprintf('%d ok (%d pairs)\n', k, n); end
end

function v = col(x)
  v = reshape(x, [], 1);
end
