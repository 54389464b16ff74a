% What every one-input elementwise builtin shares: argument counts, the type message, empty
% inputs, dimensions, and results that keep the input's floating class.
names = {'sin', 'cos', 'tan', 'sec', 'csc', 'cot', 'sinh', 'cosh', 'tanh', 'sech', 'csch', 'coth', ...
         'asinh', 'exp', 'expm1', 'log', 'log10', 'log2', 'log1p', 'sqrt', 'deg2rad', 'rad2deg'};
inputs = {int8(1), uint64(1), 'a', true, sparse(true), {1}, "s", @sin};
for k = 1:numel(names)
  f = str2func(names{k});
  line = names{k};
  for m = 1:numel(inputs)
    try
      f(inputs{m});
      line = [line ' | accepted'];
    catch err
      line = [line ' | ' err];
    end
  end
  disp(line);
  y = f(zeros(1, 0, 2));
  z = f(ones(2, 3, 4));
  w = f(single(0.5) + 0i);
  fprintf('%s: %s %dx%dx%d, %s %dx%dx%d, %s complex %d\n', names{k}, class(y), size(y, 1), size(y, 2), size(y, 3), ...
          class(z), size(z, 1), size(z, 2), size(z, 3), class(w), double(~isreal(w)));
end
show('sin 1+0i', sin(1 + 0i))
show('sin 0x3', sin(zeros(0, 3)))
show('sin sparse 3x0', sin(sparse(zeros(3, 0))))
show('cos sparse 0x0', cos(sparse([])))
try
  sin();
catch err
  disp(err);
end
try
  sin(1, 2);
catch err
  disp(err);
end
try
  [a, b] = sin(1);
catch err
  disp(err);
end
try
  [a, b] = sin(1, 2);
catch err
  disp(err);
end
try
  [a, b] = abs(-1);
catch err
  disp(err);
end
