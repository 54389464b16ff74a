% besseljzero and beta: values, the index conversion, result types, pairing and failures.
disp(sprintf('%.15g,', besseljzero(0,1), besseljzero(0,2), besseljzero(1,1), besseljzero(1,2.9), besseljzero(1.5,0)))
show(double(besseljzero(1,int64(2^32+1)) == besseljzero(1,1))); show(double(besseljzero(1,-0.5) == 0))
show(double(besseljzero(single(0),single(1)) == besseljzero(0,1))); show(double(besseljzero(int32(0),int64(1)) == besseljzero(0,1)))
disp(class(besseljzero(single(0),single(1))))
show(size(besseljzero(1,[1;2;3]))); show(size(besseljzero([0 1; 2 3],[1 1 1 1]))); show(size(besseljzero([],1))); show(size(besseljzero(1,[])))
z = besseljzero([0 1; 2 3],[1 1 1 1]); show(double(z(2,1) == besseljzero(2,1)))
% A negative index names no zero; NaN, the infinities and indices beyond int64 name none either.
c = {-1, -2.5, int32(-1), int64(-3), single(-1)};
for k = 1:numel(c)
    fails(@() besseljzero(1,c{k}))
end
c = {NaN, Inf, -Inf, 1e19, single(NaN)};
for k = 1:numel(c)
    fails(@() besseljzero(1,c{k}))
end
fails(@() besseljzero(-1,1))
fails(@() besseljzero(-0.5,1))
fails(@() besseljzero(0,0))
fails(@() besseljzero(0,[1 2 0 4]))
disp(sprintf('%.15g', besseljzero(0,1)))
fails(@() besseljzero([1 2 3],[1 2]))
fails(@() besseljzero(1,true))
fails(@() besseljzero(1+2i,1))
fails(@() besseljzero(1))
fails(@() besseljzero(1,2,3))
disp(sprintf('%.15g,', beta(2,3), beta(0.5,0.5), beta(int32(2),single(3))))
disp(class(beta(single(2),single(3))))
show(size(beta(ones(2,3),ones(3,2)))); show(size(beta(1:6,(1:6)'))); show(size(beta(int32(1),single(ones(2,3)))))
show(size(beta([],ones(2,3)))); show(size(beta(ones(2,3),zeros(0,3)))); show(size(beta(2,ones(2,3,4))))
y = beta([1 2; 3 4], [5 6 7 8]); show(double(y(1,2) == beta(2,7)))
fails(@() beta(ones(2,3),ones(2,2)))
fails(@() beta(0,1))
fails(@() beta([1 2 0 4 5],1))
disp(sprintf('%.15g', beta(2,3)))
fails(@() beta(1,2,3))
fails(@() beta(int8(1),1))
fails(@() beta(true,'a'))
try, [a,b] = beta(1,2); catch e, disp(e); end
