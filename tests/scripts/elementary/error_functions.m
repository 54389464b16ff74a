% The error functions: the ends and the outside of the inverses' domains, erfcx's fixed steps,
% single results, sparse patterns and the refusals.
csv('%g', erfinv([-1 1 1.5 0]), erfcinv([0 2 1]))
csv('%g', erfinv([-2 NaN]), 1 ./ erfinv([0 -0]), erfcinv([-0.1 2.5 NaN]), 1 ./ erfcinv(1))
csv('%g', erf([-Inf Inf NaN]), erfc([-Inf Inf NaN]), 1 ./ erf(-0))
csv('%.17g', erfcx([0 0.5 4 1e300 Inf -Inf]), erfcx([1 -0]))
csv('%.17g', erfcx(-1), erfcx(-3), erfcx(NaN), double(erfcx(-26.6) < Inf), erfcx(-26.7))
csv('%.9g', erfcx(single([0 1 -3 Inf -Inf NaN])), double(erfcx(single(-9)) < Inf), erfcx(single(-9.5)))
disp(class(erfcx(single(1))))
disp(size(erfcx(ones(2, 3, 4))))
disp(size(erfcx(zeros(0, 0, 'single'))))
% Round trips within rounding, where the inverse is well conditioned.
x = [-0.7 -0.2 0.3 0.6]; y = [-0.2 0.3 0.6 1.9 3.2];
disp([abs(erfinv(erf(x)) - x) < 4 * eps(x), abs(erfcinv(erfc(y)) - y) < 8 * eps(y)])
x = single(x); y = single(y);
disp([abs(erfinv(erf(x)) - x) < 4 * eps(x), abs(erfcinv(erfc(y)) - y) < 8 * eps(y)])
show('erf single', erf(single(0.5)))
show('erfinv single', erfinv(single(0.5)))
show('erfinv single as double', double(erfinv(single(0.5))) - double(single(erfinv(0.5))))
show('erf sparse', erf(sparse([0 0.5 0])))
show('erfc sparse', erfc(sparse([0 Inf 0])))
show('erfc sparse 3x3', erfc(sparse(2, 2, 0.5, 3, 3)))
show('erfcinv sparse', erfcinv(sparse([1 0; 0 0])))
show('erfinv sparse', erfinv(sparse([1 0 3 0])))
show('erfc empty sparse', erfc(sparse(0, 3)))
v = linspace(-0.999, 1.999, 3000);
same = true;
f = {@erf, @erfc, @erfinv, @erfcinv, @erfcx};
for k = 1:numel(f)
  a = f{k}(v); b = f{k}(v(1:100)); c = f{k}(single(v)); d = f{k}(single(v(1:100)));
  same = same && isequaln(a(1:100), b) && isequaln(c(1:100), d);
end
disp(same)
args = {1 + 2i, int8(1), true, 'a', sparse(1i), single(1i)};
names = {'erf', 'erfc', 'erfinv', 'erfcinv', 'erfcx'};
for k = 1:numel(names)
  for j = 1:numel(args)
    try
      feval(names{k}, args{j});
    catch err
      disp(err);
    end
  end
end
try
  erfcx(sparse(1));
catch err
  disp(err);
end
try
  erfcx(1, 2);
catch err
  disp(err);
end
try
  erfcx();
catch err
  disp(err);
end
try
  [a, b] = erfcx(1);
catch err
  disp(err);
end
