% besselj: values, the NaN and Inf table, the limit values where GSL fails, dims and refusals.
disp(sprintf('%.15g,', besselj(-1,2), besselj(2.5,1), besselj(0,0), besselj(-0.5,0), besselj(Inf,2), besselj(1,NaN), besselj(-Inf,2)))
% The rest of the table: order first, then x.
show(besselj([NaN 1 1 Inf Inf Inf -Inf 1 -1 2.5 -2.5 -2], [1 Inf -Inf -2 Inf 0 0 0 0 0 0 0]))
show(besselj(2.5, [0 1 2]))
% Far out J comes from its expansion: GSL alone gives -5.0e-9 for J0(1e16).
disp(sprintf('%.10g,', besselj(0,1e16), besselj(0.5,1e15), besselj(0,1e10)))
% An order GSL cannot reach gives the limit value, and the loop goes on.
show(besselj([1e10 1], 1))
% Types: single as soon as one operand is single.
disp(class(besselj(single(1),2))); disp(class(besselj(1,single(2)))); disp(class(besselj(1,2)))
show(besselj(single(0), single(1)))
% Dims: full N-d, identical dims or a scalar; an empty result keeps its dims.
show(size(besselj(1,ones(2,3,4)))); show(size(besselj(ones(2,3,4),2))); show(size(besselj(5,zeros(0,3))))
show(size(besselj(zeros(0,3),5))); show(size(besselj(zeros(0,3),zeros(0,3))))
n = reshape(0:23, 2, 3, 4) / 4; x = reshape(1:24, 2, 3, 4);
y = besselj(n, x); show(double(y(2,3,4) == besselj(n(2,3,4), x(2,3,4))))
fails(@() besselj(ones(2,3),ones(3,2)))
fails(@() besselj(zeros(0,0),ones(2,2)))
fails(@() besselj(int32(1),2))
fails(@() besselj(1,int32(2)))
fails(@() besselj(1,true))
fails(@() besselj(1,1+2i))
fails(@() besselj(1,-2))
fails(@() besselj(1))
fails(@() besselj(1,2,3))
try, [a,b] = besselj(1,2); catch e, disp(e); end
% A negative x ends the call; the next call starts clean.
fails(@() besselj([1 1],[2 -2]))
disp(sprintf('%.15g', besselj(1,2)))
