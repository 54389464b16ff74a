% Elementwise builtins called from scalar programs give, on real double scalars, the builtin's own
% result bit for bit; other operands, and values whose result is not a real double, take the
% general call. Each call is made in the places a scalar program runs it (a function's assignment
% statement, a for body's statement, a statement nested in a branch, a function run in place from a
% loop) and compared with the builtin called through feval.
ops = {NaN, -NaN, 0, -0, Inf, -Inf, 1, -1, 0.5, -0.5, 1.5, -2.5, 3, -7, 1e300, -1e-310, 2^53 + 2, pi, ...
       int8(-5), single(2.5), 3 + 4i, [], 'a', true, [1 -2]};
pairs = {NaN, 0, -0, Inf, -Inf, 7, -7, 2.5, -2.5, 1e-300, 3, 2^60, int8(4), 2i, [], 'b', false};
one = {'abs', 'sign', 'sqrt', 'exp', 'expm1', 'log', 'log10', 'log2', 'log1p', 'sin', 'cos', 'tan', ...
       'sinh', 'cosh', 'tanh', 'floor', 'ceil', 'round', 'fix'};
two = {'mod', 'rem', 'min', 'max', 'hypot', 'atan2'};
% The functions via_NAME(x) (one line) and via2_NAME(x) (two lines: called from outside a loop,
% its statements run as assignments), and their two-input forms, that call the builtin.
d = fullfile(pwd, 'via_dir');
mkdir(d);
for n = 1:numel(one)
  put(fullfile(d, ['via_' one{n} '.m']), sprintf('function r = via_%s(x)\\n  r = %s(x);\\nend\\n', one{n}, one{n}));
  put(fullfile(d, ['via2_' one{n} '.m']), ...
      sprintf('function r = via2_%s(x)\\n  y = %s(x);\\n  r = y;\\nend\\n', one{n}, one{n}));
end
for n = 1:numel(two)
  put(fullfile(d, ['via_' two{n} '.m']), sprintf('function r = via_%s(x, y)\\n  r = %s(x, y);\\nend\\n', two{n}, two{n}));
  put(fullfile(d, ['via2_' two{n} '.m']), ...
      sprintf('function r = via2_%s(x, y)\\n  z = %s(x, y);\\n  r = z;\\nend\\n', two{n}, two{n}));
end
addpath(d);
names = [one two];
for n = 1:numel(names)
  name = names{n};
  binary = any(strcmp(name, two));
  if binary
    call = [name '(x, y)'];
    list = pairs;
  else
    call = [name '(x)'];
    list = ops;
  end
  places = {['r = via2_' call ';'], ...
            ['for k = 1:2, r = ' call '; end'], ...
            ['for k = 1:2, if k > 0, r = ' call '; end, end'], ...
            ['for k = 1:2, r = via_' call '; end']};
  differ = 0;
  for i = 1:numel(list)
    for j = 1:(binary * (numel(list) - 1) + 1)
      x = list{i};
      y = list{j};
      if binary, want = outcome(['r = feval(''' name ''', x, y);'], x, y);
      else, want = outcome(['r = feval(''' name ''', x);'], x, y); end
      for p = 1:numel(places)
        got = outcome(places{p}, x, y);
        if ~strcmp(got, want)
          differ = differ + 1;
          fprintf('%s of %s, %s in "%s": %s, the call gives %s\n', name, mat2str(x), mat2str(y), places{p}, got, want);
        end
      end
    end
  end
  fprintf('%s: %d differ\n', name, differ);
end
rmpath(d);
rmdir(d, 's');

% A statement whose builtin call gives a complex value is the general evaluation's, and the loop
% goes on with the complex variable.
t = 0; r = 0;
for k = 1:3
  v = 5 - 3 * k;
  r = sqrt(v);
  t = t + abs(v);
end
disp(r), disp(t)
r = 0;
for k = 1:2, r = log(-k); end
disp(r)

% What the name reaches decides: a variable of that name is indexed, a function file of that name
% on the path is called, and the builtin again once they are gone; an object's method is called
% for the object, the builtin for a double meanwhile.
abs = [5 6 7];
r = 0; for k = 1:2, r = abs(k + 1); end, disp(r)
clear abs
r = 0; for k = 1:2, r = abs(-k); end, disp(r)
d = fullfile(pwd, 'shadow_dir');
mkdir(d);
put(fullfile(d, 'floor.m'), 'function r = floor(x)\n  r = x + 100;\nend\n');
addpath(d);
r = 0; for k = 1:2, r = floor(2.5); end, disp(r)
s = 0; for k = 1:2, s = s + floor(k / 2); end, disp(s)
rmpath(d);
r = 0; for k = 1:2, r = floor(2.5); end, disp(r)
rmdir(d, 's');
o = Scaled(3);
r = 0; for k = 1:2, r = abs(o); end, disp(r)
r = 0; for k = 1:2, r = mod(o, k); end, disp(r)
r = 0; for k = 1:2, r = abs(-k) + mod(k, 2); end, disp(r)

% Inputs and outputs the rules do not stand for take the general call with its messages.
try, r = 0; for k = 1:2, r = abs(k, 1); end, catch err, disp(err), end
try, r = 0; for k = 1:2, r = mod(k); end, catch err, disp(err), end
r = 0; for k = 1:2, r = max(k, [], 2); end, disp(r)
r = 0; for k = 1:2, r = round(k * 1.26, 1); end, disp(r)
