% Arithmetic and comparison operators on double, logical and char scalars, against the builtins
% they stand for (an object's overloads included): class, size, every bit of the result, or the
% same error.
% A char element is a byte: the first of a two-byte character is below zero.
accent = 'é';
operands = {0, -0, 1, -1, 2.5, 3, NaN, Inf, -Inf, 1e308, true, false, 'a', char(0), char(127), ...
            char(200), accent(1), int32(5), int8(-3), single(2.5), 1 + 2i, [], [1 2], true(1, 2), ...
            'ab', {1}, struct('v', 1), Wrapped(true), Wrapped(2)};
names = {'plus', 'minus', 'mtimes', 'times', 'mrdivide', 'rdivide', 'mldivide', 'ldivide', ...
         'lt', 'gt', 'le', 'ge', 'eq', 'ne'};
cases = 0;
differ = 0;
for i = 1:numel(operands)
  for j = 1:numel(operands)
    a = operands{i};
    b = operands{j};
    for k = 1:numel(names)
      % An object is compared under the operators its class defines.
      if (isobject(a) || isobject(b)) && ~any(strcmp(names{k}, {'plus', 'lt'})), continue; end
      cases = cases + 1;
      try
        got = describe(by_operator(k, a, b));
      catch e
        got = ['error: ' e];
      end
      try
        want = describe(feval(names{k}, a, b));
      catch e
        want = ['error: ' e];
      end
      if ~strcmp(got, want)
        differ = differ + 1;
        fprintf('%s(%s, %s): %s, the builtin %s\n', names{k}, describe(a), describe(b), got, want);
      end
    end
  end
end
fprintf('%d cases, %d differ\n', cases, differ);

% Results in a loop: a double total over logical and char terms.
x = [1 2 3];
t = 0;
for k = 1:1000
  t = t + isempty(x) + (k > 500) + 'a';
end
disp(t)
disp(class(true + true))
disp(class('a' < 'b'))
