% Orthogonal polynomials: values, truncated degrees, result types and the placement of scalars.
show14([hermite(3,2), hermite([0 1 2],0.5), hermite(10,0.7), hermite_prob(5,1.3), hermite_prob(2,3), gegenpoly(3,0.75,0.4), gegenpoly(5,2.5,-0.3), gegenpoly([0 1 2 3],1,0.5)])
show14([hermite_deriv(1,3,2), hermite_deriv(2,5,0.3), hermite_deriv(4,3,0.5), hermite_deriv([0 1 2],2,1), hermite_prob_deriv(1,2,3), hermite_prob_deriv(2,6,0.7), laguerre(3,0.5,1.2), laguerre(6,1.5,2.5)])
disp(class(hermite(int32(2),single(0.5)))); disp(class(hermite(int64(2),0.5)))
disp(class(gegenpoly(single(2),1,0.5))); disp(class(laguerre(int32(2),int64(1),0.5))); disp(class(hermite_prob_deriv(1,2,single(3))))
show14([hermite(2.9,1), hermite(-0.5,3), hermite_deriv(1.9,3,2), gegenpoly(-0.9,2,5), laguerre(int64(3),0,0)])
% A scalar in any place with arrays of one count; the first array shapes the result.
show14([laguerre(2,[0 1],[1 2]), hermite_deriv(1,[2 4],[1 1])])
disp(size(hermite_deriv([0;1],2,[1 2]))); disp(hermite_deriv([0;1],2,[1 2])); disp(hermite(2,[0 1; 2 3]))
disp(size(gegenpoly(ones(2,3),1,ones(3,2))))
% An empty operand wins, also over arrays that do not pair up.
disp(size(laguerre([],[1 2],[1 2 3]))); disp(size(hermite(ones(2,2),[]))); disp(class(hermite_prob(zeros(0,3),single(1))))
% Where GSL's laguerre is wrong (-1 < a < 0, n >= 5, x > 0) the recurrence gives the value.
disp(sprintf('%.12g', laguerre(100,-0.5,5)))
show14(laguerre([5 12 40],-0.9,[0.05 23.5 5]))
