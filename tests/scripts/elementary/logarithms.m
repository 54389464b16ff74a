% Logarithms decide once for the whole array: a real array without negative elements stays
% real, anything else gives a complex result; the real-only form refuses instead.
show('log [1 -1]', log([1 -1]))
show('log 0', log(0))
show('log -0', log(-0))
show('log [-0 -1]', log([-0 -1]))
show('log NaN', log(NaN))
show('log [NaN -1]', log([NaN -1]))
show('log complex, zero imaginary parts', log([1 2] + 0i))
show('log single [4 -4]', log(single([4 -4])))
show('log Inf', log(Inf))
show('reallog [1 4]', reallog([1 4]))
show('log10 [1 10 100]', log10([1 10 100]))
show('log10 [-10 10]', log10([-10 10]))
show('log10 [0 -1]', log10([0 -1]))
show('log2 [1 2 8]', log2([1 2 8]))
show('log2 [0 -4]', log2([0 -4]))
show('log2 [-4 4]', log2([-4 4]))
show('log2 single', log2(single([0.5 4])))
show('log1p [0 -0.5 1]', log1p([0 -0.5 1]))
show('log1p 1e-10', log1p(1e-10))
show('log1p -1', log1p(-1))
show('log1p [-1 -3]', log1p([-1 -3]))
show('log1p [0.5 -3]', log1p([0.5 -3]))
show('log1p [NaN -3]', log1p([NaN -3]))
show('log1p small complex', log1p(0.005 + 0i))
show('log1p complex', log1p(0.1 + 0i))
show('log1p -3-0i', log1p(-(3 + 0i)))
show('log1p single', log1p(single([1 -2])))
fprintf('%s', sprintf('%.12g,', expm1(1e-10), log1p(1e-10)));
fprintf('\n');

[F, E] = log2([1 0.5 3 0 -6]);
show('F', F)
show('E', E)
[F, E] = log2(single([8 Inf NaN]));
show('F single', F)
show('E single', E)
[F, E] = log2(zeros(0, 3));
show('F empty', F)
show('E empty', E)
[F, E] = log2(2^-1074);
show('F subnormal', F)
show('E subnormal', E)

cases = {@() reallog(-1), @() reallog(int8(1)), @() reallog(1 + 0i), @() log(int8(1)), ...
         @() log('a'), @() log(true), @() log10(sparse(1)), @() log2(sparse(1)), @() log1p(sparse(1)), ...
         @() log1p(int8(1)), @() reallog({1})};
for k = 1:numel(cases)
  try
    cases{k}();
    disp('no error');
  catch err
    disp(err);
  end
end
try
  [F, E] = log2(int8(3));
catch err
  disp(err);
end
try
  [F, E, G] = log2(3);
catch err
  disp(err);
end
try
  [F, E] = log10(3);
catch err
  disp(err);
end
