% gamma, gammaln, gammastar and betaln: values, the settled arguments, types and shapes.
show([gamma(0.5), gamma(-2.5), gamma([0 -0 -3 172 -Inf NaN])])
% GSL stops at 171; the double range goes on to about 171.62.
disp(sprintf('%.14g', gamma(171.5))); disp(sprintf('%.14g', gamma(171.62))); show(gamma([171 171.7 Inf -170]))
show([gamma(5), gamma(1.5), gamma(-0.5), gamma(1e-300)])
% Below -170.5 GSL gives up too; Γ goes on through the subnormals to 0.
show([gamma(-170.6), gamma(-171.5), gamma(-175.3), gamma(-1e10-0.5)])
r = gamma(single([0.5 40 -1 NaN])); disp(class(r)); show(r)
disp(size(gamma(ones(2,3,4)))); disp(size(gamma(zeros(0,3)))); disp(class(gamma(single(zeros(0,3)))))
show([gammaln(10), gammaln(0.5), gammaln(3), gammaln(100.5), gammaln(1e10)])
show(gammaln([0 -0 NaN]))
r = gammaln(single([3 0.5])); disp(class(r)); show(r)
disp(size(gammaln(ones(2,3,4)))); disp(size(gammaln(zeros(0,3))))
show([gammastar(2), gammastar(1), gammastar(1e8), gammastar(0.25)])
disp(class(gammastar(int32(2)))); disp(class(gammastar(single(2)))); disp(size(gammastar(zeros(0,3))))
show([betaln(2,3), betaln(0.5,0.5), betaln(100,0.3)])
disp(size(betaln(ones(2,3),ones(3,2)))); disp(size(betaln(ones(1,6),ones(6,1)))); disp(size(betaln(int64(5),[1;2])))
disp(class(betaln(int32([1 2 3]),single(2)))); disp(size(betaln([],5))); disp(size(betaln(ones(2,3),zeros(0,4))))
% The output replaces an input without changing the other names of it.
x = [1 2 3]; y = x; x = gamma(x); show(y); show(x)
