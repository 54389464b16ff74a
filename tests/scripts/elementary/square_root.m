% The square root keeps a real array without negative elements real; one negative element, or
% a complex input, gives a complex result; the real-only form refuses those, and both refuse
% sparse arrays.
show('sqrt [4 -4]', sqrt([4 -4]))
show('sqrt [4 9]', sqrt([4 9]))
show('sqrt -(4+0i)', sqrt(-(4 + 0i)))
show('sqrt -4', sqrt(-4))
show('sqrt -0', 1 ./ sqrt(-0))
show('sqrt [-0 -1]', sqrt([-0 -1]))
show('sqrt NaN', sqrt(NaN))
show('sqrt [NaN -1]', sqrt([NaN -1]))
show('sqrt Inf', sqrt(Inf))
show('sqrt single [4 -4]', sqrt(single([4 -4])))
show('sqrt 2', sqrt(2))
show('sqrt 3x0', sqrt(zeros(3, 0)))
show('realsqrt [4 9]', realsqrt([4 9]))
show('realsqrt single', realsqrt(single(2)))
cases = {@() sqrt(sparse(4)), @() sqrt(sparse(-4)), @() sqrt(int8(4)), @() sqrt('a'), @() sqrt(true), ...
         @() realsqrt(-1), @() realsqrt(4 + 0i), @() realsqrt(int8(4)), @() realsqrt(sparse(4)), ...
         @() realsqrt(sparse(-4)), @() sqrt({4})};
for k = 1:numel(cases)
  try
    cases{k}();
    disp('no error');
  catch err
    disp(err);
  end
end
