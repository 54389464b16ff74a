% switch compares scalars with eq; a cell case matches when any of its
% elements does.
for v = [1 2 3 7]
  switch v
    case 1
      disp('one')
    case {2, 3}
      disp('two or three')
    otherwise
      disp('other')
  end
end
switch 97
  case 'a'
    disp('97 equals the char a')
end
switch 3
  case {}
    disp('never')
  case {1, 'x'}
    disp('never')
  otherwise
    disp('empty and unmatched cells')
end
try
  switch [1 2]
    case 1
  end
catch err
  disp(err)
end
try
  switch 3
    case {[1 2]}
  end
catch err
  disp(err)
end
try
  switch ['ab'; 'cd']
    case 'ab'
  end
catch err
  disp(err)
end
