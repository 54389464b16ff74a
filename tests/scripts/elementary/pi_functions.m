% sinpi and cospi: exact zeros and ones at integers and half-integers with their signs, the
% parity of large integers, complex elements evaluated literally, single and sparse results.
csv('%g', cospi([0 0.5 1 1.5 2]), sinpi([0 0.5 1 1.5 2]), sinpi(1/6))
csv('%g', 1 ./ sinpi([1 -2 2 -1 -0 0]), 1 ./ cospi([0.5 -0.5 -2.5 1.5]))
csv('%.17g', sinpi(0.25), sinpi(-0.5), sinpi(2.5), cospi(1/3), cospi(-1/3), sinpi(1e-300), cospi(0.1) - cospi(-0.1))
% Every double from 2^53 on is an even integer; below it the parity decides, also past 2^31.
csv('%.17g', sinpi(1e300), cospi(1e300), cospi([2^53 2^53 + 2 2^52 + 1]), cospi([2147483649 2147483650 -2147483649]))
csv('%.17g', sinpi([2147483649.5 2147483650.5 -2147483649.5]), cospi(2147483649.25), sinpi(2^52 + 1.5))
csv('%g', 1 ./ sinpi([2147483649 -2147483649 4503599627370497]))
csv('%g', sinpi([Inf -Inf NaN]), cospi([Inf -Inf NaN]))
show('cospi 0.5+1i', cospi(0.5 + 1i))
show('cospi 0.5+300i', cospi(0.5 + 300i))
show('cospi 0i', cospi(0i))
show('sinpi 0.5+1i', sinpi(0.5 + 1i))
show('sinpi 1i', sinpi(1i))
show('sinpi 2+0i', sinpi(complex(2, 0)))
show('sinpi single 0.5+1i', sinpi(single(0.5 + 1i)))
show('cospi single', cospi(single([0 0.5 1 1/3 2^24 + 2])))
show('sinpi single', sinpi(single([0.5 1 1/6])))
show('cospi sparse', cospi(sparse([0 0.5; 1 0])))
show('cospi sparse complex zeros', cospi(sparse(complex(zeros(1, 2)))))
show('sinpi sparse', sinpi(sparse([3 0; 0 0.5])))
show('sinpi empty', sinpi(zeros(2, 0, 'single')))
x = [linspace(-3, 3, 4000) -2:0.5:2];
same = true;
f = {@sinpi, @cospi};
for k = 1:numel(f)
  a = f{k}(x); b = f{k}(x(1:100)); c = f{k}(complex(x, 0.25)); d = f{k}(complex(x(1:100), 0.25));
  same = same && isequaln(a(1:100), b) && isequaln(c(1:100), d);
end
disp(same)
args = {int8(1), 'a', true, sparse(true)};
names = {'sinpi', 'cospi'};
for k = 1:numel(names)
  for j = 1:numel(args)
    try
      feval(names{k}, args{j});
    catch err
      disp(err);
    end
  end
end
