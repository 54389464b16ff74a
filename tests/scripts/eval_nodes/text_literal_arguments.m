% Builtin calls given single-quoted texts at one call site, pass after pass, beside the same
% calls given the texts through a cell (evaluated, not read from the literal): the same values,
% classes, sizes and errors, and a result changed afterwards never changes the literal.
s.a = 1;
o = Labeled('v');
c = {'a', 'b', '', 'abc', 'ab  ', '1.5', 'AZ', 'aXa', 'X', 'Y', 'xy', '%s|%d'};
for pass = 1:3
  r = {};
  g = {};
  r{end + 1} = isfield(s, 'a');         g{end + 1} = isfield(s, c{1});
  r{end + 1} = isfield(s, 'b');         g{end + 1} = isfield(s, c{2});
  r{end + 1} = size('');                g{end + 1} = size(c{3});
  r{end + 1} = class('');               g{end + 1} = class(c{3});
  r{end + 1} = isempty('');             g{end + 1} = isempty(c{3});
  r{end + 1} = upper('abc');            g{end + 1} = upper(c{4});
  r{end + 1} = deblank('ab  ');         g{end + 1} = deblank(c{5});
  r{end + 1} = str2double('1.5');       g{end + 1} = str2double(c{6});
  r{end + 1} = double('AZ');            g{end + 1} = double(c{7});
  r{end + 1} = strrep('aXa', 'X', 'Y'); g{end + 1} = strrep(c{8}, c{9}, c{10});
  r{end + 1} = strcmp('a', 'a');        g{end + 1} = strcmp(c{1}, c{1});
  r{end + 1} = sprintf('%s|%d', 'xy', 3); g{end + 1} = sprintf(c{12}, c{11}, 3);
  r{end + 1} = strcat(o, 'xy');         g{end + 1} = strcat(o, c{11});
  r{end + 1} = isfield(o, 'a');         g{end + 1} = isfield(o, c{1});
  for k = 1:numel(r)
    if ~isequal(r{k}, g{k}) || ~strcmp(class(r{k}), class(g{k}))
      fprintf('case %d differs\n', k);
    end
  end
  if pass == 1
    for k = 1:numel(r)
      disp(r{k})
    end
  end
  % Results that hold the literal's text, then written into.
  y = char('xyz');
  y(1) = 'Q';
  t.f = lower('abc');
  t.f(2) = '-';
  d = {reshape('abc', 1, 3)};
  d{1}(3) = '!';
  fprintf('%s %s %s %s %s\n', y, t.f, d{1}, char('xyz'), reshape('abc', 1, 3));
  % The builtin's error, raised at the call, is the same either way.
  try
    z = strrep('abc', 'b');
  catch e1
  end
  try
    z = strrep(c{4}, c{2});
  catch e2
  end
  disp(strcmp(e1, e2))
  disp(e1)
end

% Several plain names given a call's outputs: each takes its own, displays show them, a missing
% output is reported.
x = zeros(3, 4);
m = 0; n = 0;
for pass = 1:2
  [m, n] = size(x);
  [p, q] = size('abc');
  [u, ~, w] = size(ones(2, 3, 4));
  disp([m n p q u w])
  [a, b] = strtok('p q');
  [f, g] = ismember({'q'}, {'p', 'q'});
  fprintf('[%s] [%s] %s %s %d %d\n', a, b, class(f), class(g), double(f), g);
  v = [0 0];
  [m, v(2)] = size(x);
  disp([m v])
end
[m, n] = size(x)
try
  [m, n] = isfield(s, 'a');
catch e
  disp(e)
end
disp([m n])
