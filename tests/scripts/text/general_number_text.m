% Numbers in the general notation with up to nine significant digits: compose('%g') and
% num2str(x, p) against the same conversion under a width ('%1g'), or sprintf with a precision,
% which the system formatter prints. Halves of the last digit, rounding up to the next power of
% ten, the edges of the fixed and the exponent forms, exponents of three digits, subnormals and
% the largest values, signed zeros and the values that are no number; then a sweep over twenty
% orders of magnitude either way. A mismatch is printed with its value.
x = [0, -0, NaN, -NaN, Inf, -Inf, 1, -1, 7, 10, 100, 123456, 1234567, 999999, 999999.4, 999999.5, 999999.6, ...
     9999995, 99999.95, 0.5, 1.5, 2.5, 0.125, 0.0001, 0.00001, 9.999995e-5, 1.0000005, 2^53, 2^53 + 2, 1e15, 1e16, ...
     1e21, 1e22, 1e23, 1e-22, 1e-23, 1e100, 1e-100, 5e-324, 2.5e-320, realmin, realmax, -realmax, pi, -pi * 1e7];
rng(7);
sweep = [randn(1, 20000) .* 10 .^ randi([-25 25], 1, 20000), round(randn(1, 5000) * 1e7), ...
         (randi(2e6, 1, 5000) - 1e6) / 2 .* 10 .^ randi([-12 12], 1, 5000)];
report('compose %g', compose('%g', x), compose('%1g', x), x);
report('compose %g sweep', compose('%g', sweep), compose('%1g', sweep), sweep);
% Many texts of one argument are made by several threads: each in its place, as the string
% result has them; a failure in the last one drops the result.
many = reshape(sweep(1:29999), 131, 229);
fprintf('cell of many texts as the string result: %d\n', double(isequal(compose('%g|', many), cellstr(compose("%g|", many)))));
try
  c = compose('%c', [repmat("a", 1, 30000) "ab"]);
  fprintf('no error, %d texts\n', numel(c));
catch problem
  disp(problem)
end
% num2str writes the values that are no number its own way; the finite ones are compared.
finite = [x(isfinite(x)) sweep(1:3000)];
for p = 1:9
  spec = sprintf('%%.%dg', p);
  fast = arrayfun(@(v) num2str(v, p), finite, 'UniformOutput', false);
  system = arrayfun(@(v) sprintf(spec, v), finite, 'UniformOutput', false);
  report(sprintf('num2str p=%d', p), fast, system, finite);
end
% Other classes under '%g' (logical values are refused), and a matrix whose columns repeat the format: the one-argument cell
% against the string result of the same format.
values = {single([0.1 -0 16777217 NaN]), int8([-128 0 127]), uint64(18446744073709551615), 'Az', ...
          [1+2i, -0.5-1e-7i], zeros(1, 0), zeros(0, 3), [1.5 2.5; -1e-9 1e9]};
for k = 1:numel(values)
  v = values{k};
  fast = compose('%g', v);
  viastring = compose("%g", v);
  fprintf('%-10s %-8s %d  %s\n', class(v), mat2str(size(fast)), double(isequal(size(fast), size(viastring)) && ...
          all(strcmp(fast(:), cellstr(viastring(:))))), strjoin(fast(:)', ' '));
end
fprintf('%s|', compose('[%g;%g]', [1 2 3; 4 5 6]){:}); fprintf('\n');
fprintf('%s|', compose('%c', [65 0 66]){:}); fprintf('\n');
try
  compose('%g', true)
catch problem
  disp(problem)
end
function report(name, fast, system, values)
  bad = find(~strcmp(fast, system));
  fprintf('%-18s %d of %d differ\n', name, numel(bad), numel(fast));
  for k = bad(1:min(3, end))
    fprintf('  %.17g: %s against %s\n', values(k), fast{k}, system{k});
  end
end
