% Shape queries answer for value and handle objects, and a failing call on an object is
% caught by try like any other error.
p = Point();
h = Node();
row = [h h];
objects = {p, h, row};
for k = 1:numel(objects)
  o = objects{k};
  disp([size(o), ndims(o), length(o)])
  disp([isscalar(o), isrow(o), iscolumn(o), isvector(o), ismatrix(o), isempty(o)])
end
try, disp(size(repmat(p, 2, 2))), catch, end
try, disp(size(repmat(h, 2, 2))), catch, end
try, disp(size(repmat(row, 2, 2))), catch, end
try, p(3), catch, end
try, row(1, 5), catch, end
disp('caught')
