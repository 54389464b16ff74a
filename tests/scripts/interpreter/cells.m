% Brace reads, growth of cells, chained brace targets and their errors.
c = {1, 'two', [3 4 5]};
x = c{2}
y = c{end}
c{5} = 7;
c
d{3} = 'z'
c{3}(2) = 40;
c{3}
q{2}{3} = 5;
q{2}
k = {};
k{end+1} = 1;
k{end+1} = 2
[a, b] = c{1:2}
e = [];
e{2} = 1
try
  w = 'abc';
  w{2} = 1;
catch err
  disp(err)
end
s.f = '';
s.f{2} = 1;
s.f
try
  c{}
catch err
  disp(err)
end
try
  v = c{9};
catch err
  disp(err)
end
c{2} = 'new'
