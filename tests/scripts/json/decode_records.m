% Arrays of objects decode to the struct array whose elements are the objects decoded one by one,
% whether the members come in the first object's order or in another, and to a cell when the
% names differ. Printed per case: class and size, field names, and whether every element agrees.
cases = {'[{"a":1,"b":"x"},{"a":2,"b":"y"}]', ...
         '[{"a":1,"b":"x"},{"b":"y","a":2}]', ...
         '[{"a":NaN,"b":-0},{"b":Infinity,"a":-Inf},{"a":null,"b":1e308}]', ...
         '[{"a":true,"b":[1,2]},{"a":false,"b":[]}]', ...
         '[{"a":{"c":1},"b":[{"d":1},{"d":2}]},{"b":[{"d":3},{"d":4}],"a":{"c":2}}]', ...
         '[{"a b":1,"ab":2},{"ab":3,"a b":4}]', ...
         '[{"a":1,"b":2},{"a":3,"c":4}]', ...
         '[{"a":1,"b":2},{"a":3}]', ...
         '[{"a":1},{"a":2,"b":3}]', ...
         '[{"a":1,"a":2},{"a":3,"a":4}]', ...
         '[{"a":1,"a_1":2},{"a_1":3,"a":4}]', ...
         '[[{"a":1,"b":2},{"b":3,"a":4}],[{"a":5,"b":6},{"a":7,"b":8}]]', ...
         '[{},{}]'};
for k = 1:numel(cases)
  text = cases{k};
  x = jsondecode(text);
  % The objects alone, in text order: the nesting's row-major order.
  parts = split_top(text);
  x_rows = reshape(permute(x, [2 1]), [], 1);
  agree = numel(parts) == numel(x);
  for j = 1:numel(parts)
    one = jsondecode(parts{j});
    if isstruct(x)
      mine = x_rows(j);
    else
      mine = x_rows{j};
    end
    agree = agree && isequaln(mine, one);
  end
  names = '';
  if isstruct(x)
    names = strjoin(fieldnames(x)', ' ');
  end
  fprintf('%-2d %-7s %-5s %-10s %d\n', k, class(x), mat2str(size(x)), names, double(agree));
end
% Many records (their fields built by several threads): every one in its place.
n = 6001;
parts = cell(1, n);
for j = 1:n
  if mod(j, 7) == 0
    parts{j} = sprintf('{"tags":[%d,%d],"name":"r%d","x":%.17g}', j, -j, j, sin(j));
  elseif mod(j, 11) == 0
    parts{j} = sprintf('{"x":NaN,"name":"","tags":[]}');
  else
    parts{j} = sprintf('{"x":%.17g,"name":"r%d","tags":[%d,%d]}', sin(j), j, j, -j);
  end
end
x = jsondecode(['[' strjoin(parts, ',') ']']);
agree = isequal(size(x), [n 1]);
for j = 1:n
  agree = agree && isequaln(x(j), jsondecode(parts{j}));
end
fprintf('%d records: %s, %d\n', n, strjoin(fieldnames(x)', ' '), double(agree));
function parts = split_top(text)
% The texts of the innermost objects of text, in order of appearance.
  parts = {};
  depth = 0;
  start = 0;
  for i = 1:numel(text)
    switch text(i)
      case '{'
        depth = depth + 1;
        if depth == 1
          start = i;
        end
      case '}'
        depth = depth - 1;
        if depth == 0
          parts{end + 1} = text(start:i);
        end
    end
  end
end
