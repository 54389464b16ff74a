% Printing files: the lookup order of the current folder and the search path.
addpath('lib/p', 'early', 'late');
type f
type empty.txt
type tail.txt
% A name with folder parts matches the tail of a search-path folder before ./p/g.
type p/g
type ./p/g
% An exact name in a later folder wins over a name.m in an earlier one.
type g2
type crlf.txt
try, type nosuch, catch err, disp(err), end
try, type ./f2, catch err, disp(err), end
try, type /nonexistent/x.m, catch err, disp(err), end
try, type('nosuch.txt'), catch err, disp(err), end
try, type(1), catch err, disp(err), end
try, type, catch err, disp(err), end
try, type('a', 'b'), catch err, disp(err), end
