% Associated Legendre functions in every form, their shapes and types.
show([reshape(legendre(2,0.5),[],1); reshape(legendre(1,[0 0.5]),[],1)])
show([reshape(legendre(2,0.5,'sch'),[],1); reshape(legendre(2,0.5,"norm"),[],1); reshape(legendre(2,0.5,'sph'),[],1); reshape(legendre(0,0.3,'norm'),[],1)])
show([size(legendre(1,[0 1;-1 0.5])) size(legendre(3,zeros(2,2,2),'sph')) size(legendre(3,[])) size(legendre(2.7,[0.1 0.2])) size(legendre(2,[],'abc'))])
% Columns in X's storage order; "unnorm" is the two-argument form.
show([reshape(legendre(1,[0 1;-1 0.5]),[],1)])
show(double(isequal(legendre(3,[0.1 -0.4; 0.9 1]), legendre(3,[0.1 -0.4; 0.9 1],'unnorm'))))
show(double(isequal(legendre(2.7,0.5), legendre(2,0.5))))
show(double(isequal(legendre(int64(2),0.5), legendre(2,0.5))))
show([reshape(legendre(0,[0.2 -1 1]),[],1)])
show([reshape(legendre(2,NaN),[],1)])
show([reshape(legendre(1,int32([-1 0 1])),[],1)])
disp(class(legendre(2,single(0.5)))); disp(class(legendre(single(2),0.5))); disp(class(legendre(int32(2),0.5,'sch')))
show([size(legendre(2,single(0.5)))])
% An empty X: 0x0 whatever n, and never what the output held before.
show([size(legendre([1 2],zeros(0,3)))])
x=legendre(2,[0.5 0.6],'norm'); x=legendre(2,[],'norm'); disp(size(x))
disp(size(legendre(-0.5,[0.1 0.2])))
