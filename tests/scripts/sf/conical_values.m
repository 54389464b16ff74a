% Conical functions, legendre_P, legendre_Q and legendre_H3d: values, broadcasting and types.
show([reshape(legendre_P(2,0.5),[],1); reshape(legendre_P(5,0.3),[],1); reshape(legendre_P([0 1 2],0.3),[],1); reshape(legendre_Q(1,0.5),[],1); reshape(legendre_Q(3,0.2),[],1); reshape(legendre_Q(2,1.5),[],1); reshape(legendre_H3d(0,1,0.5),[],1); reshape(legendre_H3d(1,1,0.5),[],1)])
show([reshape(conicalP(0,3,1),[],1); reshape(conicalP(0,1,0.5),[],1); reshape(conicalP(2,1,2),[],1); reshape(conicalP(1,1,2),[],1); reshape(conicalP(-1,1,2),[],1); reshape(conicalP_cyl_reg(1,0.5,2),[],1); reshape(conicalP_cyl_reg(-1,1,0.5),[],1); reshape(conicalP_sph_reg(0,0.5,2),[],1); reshape(conicalP_sph_reg(1,1,0.5),[],1)])
disp(class(conicalP(single(0),1,0.5))); disp(class(conicalP(0,1,int32(1)))); disp(class(legendre(2,single(0.5)))); disp(class(legendre_P(int32(2),int64(0))))
disp(class(conicalP_cyl_reg(2,single(0.5),[0.1 0.2 0.3])))
% mu is a code compared exactly: -0 is 0.
show(double(isequal(conicalP(-0,1,0.5), conicalP(0,1,0.5))))
disp(conicalP(2,0,1))
% A scalar first operand pairs arrays of one count; the shaping array gives the dims.
show([size(conicalP_cyl_reg(1,[1 2 3],[0.1 0.2 0.3])) size(conicalP(0,ones(2,3),0.5*ones(3,2))) size(legendre_Q([1 2; 3 4],0.5)) size(conicalP(0,[],[1 2 3]))])
show(double(isequal(legendre_P([1 2 3],[0.1 0.2 0.3]), [legendre_P(1,0.1) legendre_P(2,0.2) legendre_P(3,0.3)])))
% Fractional orders are truncated; an int64 order beyond int32 is refused, not wrapped.
show(double(isequal(conicalP_cyl_reg(2.9,1,0.5), conicalP_cyl_reg(2,1,0.5))))
fails(@() conicalP_cyl_reg(int64(2)^32+1,1,0.5))
fails(@() legendre_P(int64(2)^32+2,0.5))
fails(@() conicalP_cyl_reg(2147483647,1,0.5))
fails(@() legendre_H3d(int32(2147483647),1,0.5))
