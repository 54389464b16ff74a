% var and std: divisors, weights, dimensions, NaN words, the singleton and one-element cases,
% empty inputs and the complex rules, each value compared exactly (class and size included).
show('%.17g,', var([1 2 3 4]), var([1 2 3 4], 1), var([1 2; 3 4]), var([1 NaN 3], 'omitnan'), var([1 2 3], 0, 1))
A = [1 NaN 3 5];
x = reshape(1:12, 3, 4);
cases = {
  'var(A, ''o'')', 4;
  'var(A, '''')', 4;
  'var(A, "omitnan")', 4;
  'var(A, ''OMIT'')', 4;
  'var(A, ''inc'')', NaN;
  'var(A, 0, ''all'', ''omitmissing'')', 4;
  'var(5, 0.5)', 0;
  'var(5, 2)', 0;
  'var(NaN, [3])', NaN;
  'var([1 2], int8(1))', 0.25;
  'var([1 2], true)', 0.25;
  'var([1; 2; 3], 0.5, 2)', [0; 0; 0];
  'var(x)', [1 1 1 1];
  'var(x, 1)', [2 2 2 2] / 3;
  'var(x, 0, 2)', [15; 15; 15];
  'var(x, [1 1 2], 1)', [0.6875 0.6875 0.6875 0.6875];
  'var(x, [1; 1; 2])', [0.6875 0.6875 0.6875 0.6875];
  'var(x, 0, ''all'')', 13;
  'var(x, 0.5, ''all'')', 143 / 12;
  'var(x, 0, 3)', zeros(3, 4);
  'var([1 2 3], 0, 1)', [0 0 0];
  'var([1 2 3], 0, 3)', [0 0 0];
  'var([1 Inf NaN 4], 0, 1)', [0 NaN NaN 0];
  'var(ones(1, 1, 4) .* reshape(1:4, 1, 1, 4))', 5 / 3;
  'var([NaN NaN], ''omitnan'')', NaN;
  'var([NaN 1; NaN 3], 0, 1, ''omitnan'')', [NaN 2];
  'var([Inf Inf], 0, 2, ''omitnan'')', 0;
  'var([Inf 1], 0, 2, ''omitnan'')', Inf;
  'var([Inf Inf], 0, ''all'', ''omitnan'')', NaN;
  'var([1 Inf 3])', NaN;
  'var([1 2 3], [0 0 0])', NaN;
  'var([1 NaN 3], [1 2 1], ''omitnan'')', 1;
  'var([1 Inf 3], [1 0 1], ''omitnan'')', NaN;
  'var([NaN 1 NaN 5 NaN], 0, ''all'', ''omitnan'')', 8;
  'var(zeros(0, 3))', zeros(0, 1);
  'var(zeros(0, 3), 0, 1)', zeros(0, 3);
  'var([])', NaN;
  'var(single([1 2 3 4]))', single(5 / 3);
  'var(single([1 2 3]), single([1 1 2]))', single(0.6875);
  'std([1 2 3 4], 1)', sqrt(1.25);
  'std(single([1 2]))', single(sqrt(0.5));
  'std([2 4; 6 8], 0, 2)', [sqrt(2); sqrt(2)];
  'var([0 4i], [1 3])', 3;
  'var(complex([1 2], [0 0]), 0, 3)', [0 0];
  'var(complex(NaN, 1))', NaN;
  'var([1 complex(Inf, 0); 2 3], 0, 3)', [0 NaN; 0 0];
  'var(complex(zeros(0, 0)))', complex(NaN, 0);
  'var(complex(zeros(0, 3)))', complex(zeros(0, 1));
  'var([NaN+1i NaN], 0, 2, ''omitnan'')', NaN;
  'var([Inf 1 2i], 0, ''all'')', NaN;
  'var(complex(Inf, 0), 0, 1, ''omitnan'')', NaN;
  'var([complex(Inf, 0); 1], 0, 2, ''omitnan'')', [0; 0];
  'var([complex(Inf, 0); 1], 0, 2)', [NaN; 0];
  'std([3 4i])', sqrt(12.5);
  'class(std(single([1i 2])))', 'single';
};
check_cases(cases);
% The mean comes back beside the variance.
[v, m] = var([NaN 0 4i], [5 1 3], 'omitnan');
show('%g,', v, real(m), imag(m))
[v, m] = var([NaN 0 4i], [5 1 3]);
show('%g,', v, real(m), imag(m))
[v, m] = var(x, 0, 3);
show('%g,', double(isequal(m, x)), double(isequal(v, zeros(3, 4))))
[s, m] = std([1 2 4]);
[v, m2] = var([1 2 4]);
show('%.17g,', s - sqrt(v), m - m2, m)
[v, m] = var(complex(5, 2));
show('%g,', v, real(m), imag(m), double(isreal(m)))
[v, m] = var([]);
show('%g,', v, m)
[v, m] = var(zeros(0, 3));
show('%g,', size(v), size(m))
[v, m] = var([Inf 1 2i], 0, 'all');
show('%g,', v, real(m), imag(m))
[v, m] = var(single([1 2 3]));
disp(class(m))
% Complex values within a unit in the last place of the exact ones.
show('%d,', double(abs(var([1+1i 3+3i]) - 4) < 1e-14), double(isreal(var([1+1i 3+3i]))), double(abs(var([1+1i 3+3i], 1) - 2) < 1e-14), double(abs(var([1+2i 3-1i; 2 5i]) - [2.5 22.5]) < 1e-13))
