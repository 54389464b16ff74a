% A script's import statements apply to the whole file; import lists them, exact names first.
import tools.*
import geom.area
disp(area(2, 3))
L = import;
disp(size(L))
disp(L{1})
disp(L{2})
% A non-literal import inside a file only warns and changes nothing.
name = 'other.*';
import(name)
disp(numel(import))
L = import_inside('geom.*');
disp(size(L))
try
  import('a.*', 'b.*')
catch err
  disp(err)
end
try
  [p, q] = import;
catch err
  disp(err)
end
% clear import belongs to the command line.
try
  clear import
catch err
  disp(err)
end
disp(numel(import))
