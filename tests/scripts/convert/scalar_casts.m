% A 1x1 array cast to each numeric, char and logical class gives the element that the same cast
% of a longer array gives, bit for bit (both signs of zero, halves, ends of the ranges, NaN, Inf).
targets = {'double', 'single', 'int8', 'uint8', 'int16', 'uint16', 'int32', 'uint32', 'int64', 'uint64', 'char', 'logical'};
values = {0, -0, 0.5, -0.5, 1.5, -2.5, 127.5, 128, -128.5, 255.5, 65535.5, 2^31 - 0.5, -2^31 - 0.5, ...
          2^53 + 2, 2^63, -2^63, 2^64, 1e300, realmin / 4, -realmin / 4, Inf, -Inf, NaN, pi, ...
          single(-0), single(2.5), single(NaN), int8(-128), uint8(255), int32(-7), int64(-2^62), ...
          uint64(2^64 - 1), true, false, 'A', 3 + 4i, -0.5 - 2i, single(1.5 + 2.5i), int16(-3)};
bad = 0;
for t = 1:numel(targets)
  f = str2func(targets{t});
  for k = 1:numel(values)
    v = values{k};
    % Complex to an integer class warns once per call: those are left to the integer tests.
    if ~isreal(v) && ~any(strcmp(targets{t}, {'double', 'single'}))
      continue
    end
    try
      one = f(v);
      two = f([v v]);
    catch err
      fprintf('%s(%s): %s\n', targets{t}, class(v), err);
      continue
    end
    same = strcmp(class(one), class(two)) && isequal(size(one), [1 1]) && isreal(one) == isreal(two);
    if same && isfloat(one)
      same = isequal(typecast(real(one), 'uint8'), typecast(real(two(1)), 'uint8')) && ...
             isequal(typecast(imag(one), 'uint8'), typecast(imag(two(1)), 'uint8'));
    elseif same
      same = isequal(one, two(1));
    end
    if ~same
      bad = bad + 1;
      fprintf('%s of value %d (%s) differs\n', targets{t}, k, class(v));
    end
  end
end
disp(bad)
disp([int8(-1.5) int8(1.5) int8(-0.5) int8(200) int8(-200) int8(NaN)])
disp([uint16(-3) uint16(70000) uint16(2.5) uint16(Inf)])
disp(int64(-2^63))
disp(uint64(2^64))
disp(class(single(3)))
x = single(-0);
disp(1 / x)
disp(logical(-0.5))
