% Values nested 100000 levels deep (cells, structs) are converted, listed, shown, compared and
% freed like shallow ones.
c = 'x';
s = 1;
for i = 1:100000
  c = {c};
  s = struct('a', s);
end
disp(string(c))
d = c;
d{1}{1} = {1, 2};
try
  string(d)
catch e
  disp(e)
end
whos c s
s
disp([isequal(c, c), isequal(c, d), isequaln(s, s)])
clear c d s
disp('cleared')
