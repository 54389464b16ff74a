function r = raise_in(kind)
  r = 0;
  switch kind
    case 1
      error('from a function');
    case 2
      r = error('as a right side');
    case 3
      r = [1, error('inside a list')];
    case 4
      if error('in a condition'), r = 1; end
    case 5
      error([]);
      r = 5;
    case 6
      f = @(x) error(x);
      f('through a handle');
    case 7
      r = sqrt(4, 2);
    case 8
      sqrt(4, 2)
    case 9
      r = cellfun(@(v) sqrt(v, 2), {1});
  end
end
