% Each row: A, B, extra arguments, expected LIA and LocB. A row whose data single holds
% exactly also runs with A and B in single.
nan = NaN;
cases = {
  [1 2 3], [3 + 1e-13, 1], {}, [true false true], [2 0 1]
  1, [1 + 1e-13, 1 - 1e-13], {}, true, 2
  5, [5 5], {}, true, 1
  [1 2], [5 Inf], {}, [false false], [0 0]
  Inf, Inf, {}, true, 1
  [-Inf Inf], [Inf 1 -Inf], {}, [true true], [3 1]
  [nan 1], [nan 1], {}, [false true], [0 2]
  1e6, 1e6 + 1e-7, {}, true, 1
  1e6, 1e6 + 1e-7, {'DataScale', 1}, false, 0
  [1 2 3], [1.05 2.2], {0.1}, [true true false], [1 2 0]
  [1 2 3], [1.05 2.2], {0.1, 'DataScale', 1}, [true false false], [1 0 0]
  [0 4], [0.5 0.4 3.7], {0.35, 'DataScale', 1}, [false true], [0 3]
  [0 4], [0.5 0.4 3.7], {0.35, 'DataScale', Inf}, [true true], [2 2]
  [2 2], 2, {-1}, [true true], [1 1]
  [3; 1], [1 3 1], {}, [true; true], [2; 1]
  [], [1 2], {}, zeros(0, 0) == 1, zeros(0, 0)
  zeros(1, 0), [1 2], {}, zeros(1, 0) == 1, zeros(1, 0)
  [1 2], [], {}, [false false], [0 0]
  [1 5; 2 7], [1.05 5; 2 7.5], {0.1, 'ByRows', true, 'DataScale', 1}, [true; false], [1; 0]
  [1 nan], [1 5], {'ByRows', true}, false, 0
  [1 7], [1 -3], {'ByRows', true, 'DataScale', [1 Inf]}, true, 1
  [1 nan], [1 -3], {'ByRows', true, 'DataScale', [1 Inf]}, true, 1
  [5 1; 5 2; 0 0], [5 2; 5 1; 5 1], {'ByRows', 1}, [true; true; false], [2; 1; 0]
  [Inf 1], [Inf 1], {'byrows', true}, true, 1
  [1 1], zeros(0, 2), {'ByRows', true}, false, 0
};

for k = 1:size(cases, 1)
  [A, B, extra, lia, locb] = cases{k, :};
  byrows = any(strcmpi(extra(cellfun(@ischar, extra)), 'byrows'));
  ok = true;
  forms = 1;
  if isequal(double(single(A)), A) && isequal(double(single(B)), B), forms = 2; end
  for s = 1:forms
    X = A; Y = B;
    if s == 2, X = single(A); Y = single(B); end
    [tf, loc] = ismembertol(X, Y, extra{:});
    good = isequal(tf, lia) && islogical(tf) && isequal(loc, locb) && isa(loc, 'double');
    good = good && isequal(ismembertol(X, Y, extra{:}), tf);
    if ~good, fprintf('%d FAIL %d\n', k, s); disp(tf); disp(loc); end
    ok = ok && good;
  end
  if ok, fprintf('%d ok\n', k); end
end

% Every index within the tolerance, ascending; a row of indices for a row A, [0] for none.
[tf, loc] = ismembertol(1, [1 + 1e-13, 1 - 1e-13], 'OutputAllIndices', true)
[tf, loc] = ismembertol([5; 9], [5 5 4.9], 0.05, 'outputall', true)
[tf, loc] = ismembertol([1 2], [2 1 2], 'OUTPUTALLINDICES', 1)
[tf, loc] = ismembertol([1 5; 9 9], [1 5; 1 5.01; 2 2], 1e-3, 'ByRows', true, 'OutputAllIndices', true)
[tf, loc] = ismembertol([1 2], zeros(1, 0), 'OutputAllIndices', true)
[tf, loc] = ismembertol(zeros(1, 0), [1 2], 'OutputAllIndices', true)
% Repeated names: the first one counts; 'ByRows' values: a character code counts, a string is false.
tf = ismembertol([1 2; 3 4], [1 2], 'ByRows', true, 'ByRows', false)
tf = ismembertol([1 2; 3 4], [1 2], 'ByRows', 'x')
tf = ismembertol([1 2; 3 4], [1 2], 'ByRows', "true")
% A and B of different classes; the tolerance of single data.
[tf, loc] = ismembertol(single(1), 1 + 1e-7)
[tf, loc] = ismembertol(1, 1 + 1e-7)
% On a grid of step 0.1 with B shifted by far less than the tolerance, ismembertol is ismember
% of the grid points, LocB included.
a = mod((1:500) * 37, 211); b = mod((1:300)' * 53, 151);
[tf, loc] = ismembertol(a / 10, b / 10 + 1e-13, 0.04, 'DataScale', 1);
[tf2, loc2] = ismember(a, b);
disp(isequal(tf, tf2) && isequal(loc, loc2) && any(tf) && ~all(tf))
