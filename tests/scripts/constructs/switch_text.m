% switch on text compares with strcmp: char rows, string scalars and cells of texts as
% cases; a number case never matches text, and a 1x1 char value only matches text.
values = {'abc', "abc", 'ab', '', 'x', "zz", 'A'};
for k = 1:numel(values)
  v = values{k};
  switch v
    case 5
      disp('number')
    case 'abcd'
      disp('longer text')
    case 'abc'
      disp('abc')
    case {'ab', "x"}
      disp('ab or x')
    case ''
      disp('empty')
    case {1, 'yy', "zz"}
      disp('zz in a mixed cell')
    case 65
      disp('code 65')
    otherwise
      disp('no match')
  end
end
switch 'ABC'
  case 'abc'
    disp('case matters')
  case {'Abc', 'ABC'}
    disp('exact case')
end
switch 65
  case 'A'
    disp('a number against a 1x1 char compares by value')
end
% A case of several strings is no cell: strcmp answers with more than one value.
try
  switch "abc"
    case ["abc" "x"]
      disp('never')
  end
catch err
  disp(err)
end
