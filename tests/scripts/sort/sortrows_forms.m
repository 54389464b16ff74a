% Cells of text and of scalars, strings, and every refusal with its message.
c = sortrows({'pear'; 'apple'; 'fig'})
[c, I] = sortrows({'b', 'x'; 'a', 'y'; 'b', 'a'}, -1)
c = sortrows({int8(3); int8(1)});
disp(class(c)); disp(class(c{1})); disp(c{1}); disp(c{2});
[c, I] = sortrows({3; 1; 2});
disp(mat2str([c{:}])); disp(mat2str(I'));
c = sortrows(cell(0, 1));
disp(class(c)); disp(size(c));
s = sortrows(["b" "x"; "a" "y"; "b" "a"; "" "z"])
[s, I] = sortrows(["x"; "y"; "x"], 'descend');
disp(I');
s = sortrows(["10"; "9"; "Z"; "a"; "ab"]);
disp(s');
bad = {
  {[1 2], 0}
  {[1 2], 3}
  {[1 2], 1.5}
  {[1 2], [1 2; 2 1]}
  {[1 2], 1 + 2i}
  {[1 2], sparse([2; 1])}
  {[1 2], sparse([-2 1])}
  {[1 2], sparse(zeros(1, 0))}
  {[1 2], true}
  {[1 2], {}}
  {[1 2], [1 2], {'descend', 'ascend', 'ascend'}}
  {[1 2], [2 2], {'ascend', 'descend'}}
  {[1 2], [1 2], {'descend', 'up'}}
  {[1 2], 'up'}
  {[1 2], 'ComparisonMethod', 'a'}
  {{'b'; 'a'}, 'MissingPlacement', 'first'}
  {{'b'; 'a'}, 'ComparisonMethod', 'real'}
  {{"b"; 'a'}}
  {{struct('a', 1); 2}}
  {{1; 'a'}}
  {{[1 2]; [3 4]}}
  {sparse(1)}
  {struct('a', 1)}
  {ones(2, 2, 2)}
  {ones(2, 2), 1, 'ComparisonMethod'}
  {}
};
for k = 1:numel(bad)
  try
    sortrows(bad{k}{:});
    fprintf('bad %d accepted\n', k);
  catch err
    disp(err);
  end
end
try
  [a, b, c] = sortrows(1);
catch err
  disp(err);
end
