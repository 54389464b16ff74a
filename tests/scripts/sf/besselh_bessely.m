% besselh and bessely: values, the kind selector, result types, pairing and failures.
h = besselh(0.5,2); disp(class(h)); show(double(isreal(h))); show([real(h) imag(h)])
g = besselh(0.5,2,2); show([real(g) imag(g)])
h = besselh(0,1); show([real(h) imag(h)]); show(double(isequal(besselh(0,1,1), h)))
show(double(isequal(besselh(int32(0),int32(1)), h))); show(double(isequal(besselh(int64(0),1), h)))
% A single operand, the kind included, makes the result complex single.
disp(class(besselh(single(0.5),2))); disp(class(besselh(0,single(1),1))); disp(class(besselh(single(1),int64(2),[1 2])))
h = besselh(single(0),int64(2),1); show([real(h) imag(h)])
% Far out both parts come from the expansion.
h = besselh(0,1e16); disp(sprintf('%.10g,', real(h), imag(h)))
show(size(besselh([0 1 2],1))); show(size(besselh(1,[1;2]))); show(size(besselh([1 2 3; 4 5 6],[1 2; 3 4; 5 6])))
show(size(besselh(ones(2,2,3),1))); show(size(besselh([],[]))); show(size(besselh(1,zeros(0,4)))); disp(class(besselh(single([]),1)))
fails(@() besselh([1 2],[1 2 3]))
fails(@() besselh(ones(2,2),ones(3,3)))
% Y is evaluated first: x = 0 and x < 0 report Y.
fails(@() besselh(0,0))
fails(@() besselh(1,-1))
fails(@() besselh(0,[1 0 2]))
c = {1.5, NaN, 0, 3, -0, int64(2^32+1), [1 2], zeros(1,0), single(1.5)};
for k = 1:numel(c)
    fails(@() besselh(0,c{k},1))
end
fails(@() besselh(1,3,2))
fails(@() besselh([1 2],3,[1 2 3]))
fails(@() besselh(0,true))
fails(@() besselh(uint8(1),1))
fails(@() besselh(0,'a',1))
fails(@() besselh(0,1,1+2i))
fails(@() besselh(1))
fails(@() besselh(1,1,1,1))
disp(sprintf('%.15g', bessely(0,1)))
disp(class(bessely(single(1),single(2)))); disp(class(bessely(int32(1),2)))
show(bessely([0 1 2.5],2))
% Y of a negative order far out: GSL takes it from its own drifting J.
disp(sprintf('%.12g', bessely(-0.5,1e9)))
% Both tend to 0 as x grows without bound.
h = besselh(0.5,Inf); show([bessely(0,Inf) bessely(-2.5,Inf) real(h) imag(h)])
show(size(bessely(1:4,(1:4)'))); show(size(bessely(1,(1:3)'))); show(size(bessely([],1:3))); show(size(bessely(1:3,[])))
fails(@() bessely(1:4,1:3))
fails(@() bessely(0,[1 0 2]))
disp(sprintf('%.15g', bessely(0,1)))
fails(@() bessely(1))
fails(@() bessely(int8(1),1))
