% Row sorting of tables and timetables. Each row: the table, the arguments after
% it and the expected I; B must equal T(I, :) (row names and row times moved
% with the rows) and the one-output call must give the same B. Timetables are
% compared by their shown text.
T = table([2; 1; 2; 1], [5; 6; 4; 6], 'VariableNames', {'a', 'b'});
N = table([1; 2; 3], 'RowNames', {'b', 'c', 'a'});
TT = timetable(seconds([3; 1; NaN; 2]), [10; 20; 30; 10]);
W = table([1 2; 1 1; 0 5], [1; 2; 3]);
M = table([NaN; 1; 3; 1], [1; 2; 3; 4]);
C = table({'pear'; 'apple'; 'fig'; 'apple'}, [1; 2; 3; 0]);
D = table(datetime(2020, 1, [3; 1; 2]), ["b"; "a"; "b"]);
cases = {
  T, {}, [2; 4; 3; 1]
  T, {{'b', 'a'}}, [3; 1; 2; 4]
  T, {[2 1]}, [3; 1; 2; 4]
  T, {{'a', 'a'}}, [2; 4; 1; 3]
  T, {-2}, [2; 4; 1; 3]
  T, {1, 'descend', 'MissingPlacement', 'first'}, [1; 3; 2; 4]
  T, {[1 2], {'descend', 'ascend'}}, [3; 1; 2; 4]
  T, {{}}, [1; 2; 3; 4]
  T([], :), {}, zeros(0, 1)
  N, {'RowNames'}, [3; 1; 2]
  N, {'RowNames', 'descend'}, [2; 1; 3]
  N, {'Row'}, [3; 1; 2]
  TT, {}, [2; 4; 1; 3]
  TT, {'Time', 'descend'}, [3; 1; 4; 2]
  TT, {'Time', 'MissingPlacement', 'first'}, [3; 2; 4; 1]
  TT, {'Var1', 'descend'}, [3; 2; 1; 4]
  W, {}, [3; 2; 1]
  W, {-1}, [1; 2; 3]
  M, {}, [2; 4; 3; 1]
  M, {1, 'MissingPlacement', 'first'}, [1; 2; 4; 3]
  M, {{'Var1', 'Var2'}, {'descend', 'descend'}}, [1; 3; 4; 2]
  C, {}, [4; 2; 3; 1]
  C, {1}, [2; 4; 3; 1]
  D, {[2 -1]}, [2; 1; 3]
};
for k = 1:size(cases, 1)
  [A, args, ei] = cases{k, :};
  [B, I] = sortrows(A, args{:});
  B1 = sortrows(A, args{:});
  if isa(A, 'timetable')
    same = isequal(evalc('disp(B)'), evalc('disp(A(I, :))'), evalc('disp(B1)'));
  else
    same = isequaln(B, A(I, :)) && isequaln(B1, B);
  end
  if isequal(I, ei) && same
    fprintf('%d ok\n', k);
  else
    fprintf('%d wrong\n', k);
    disp(I);
  end
end
% Sorting by row names without any warns and gives the input back.
[B, I] = sortrows(T, 'RowNames');
disp(isequal(B, T) && isequal(I, (1:4)'))
% Refusals.
refusals = {
  'sortrows(TT, ''RowNames'')'
  'sortrows(T, ''descend'')'
  'sortrows(T, ''MissingPlacement'', ''first'')'
  'sortrows(T, true)'
  'sortrows(T, 3)'
  'sortrows(T, 0)'
  'sortrows(C, 1, ''ComparisonMethod'', ''abs'')'
  'sortrows(table(categorical({''a''; ''b''})))'
  'sortrows(table(ones(2, 2, 2)))'
};
for k = 1:numel(refusals)
  try
    eval(refusals{k});
    fprintf('%s -> no error\n', refusals{k});
  catch e
    fprintf('%s -> %s\n', refusals{k}, e);
  end
end
