function L = import_inside(name)
% A non-literal import inside a file only warns.
import(name);
L = import;
end
