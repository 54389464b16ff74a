% Series of every length over arrays of points; the order given to GSL is numel(a)-1.
disp(sprintf('%.14g,', hermite_series(3,0.7,[1 2 3]), hermite_prob_series(3,0.7,[1 2 3]), hermite_func_series(3,0.7,[1 2 3])))
show(hermite_series(1,[1 2],5))
% The coefficients are read in storage order, whatever a's shape.
show(hermite_series(4,[0 0.5; 1 -2],[1 -1; 0.5 2]))
show(hermite_prob_series(4,[0 0.5 1 -2],[1 0.5 -1 2]))
disp(abs(hermite_func_series(2,[0.5 1.5],[2 -3]) - (2*hermite_func(0,[0.5 1.5]) - 3*hermite_func(1,[0.5 1.5]))) < 1e-15)
disp(size(hermite_series(3,[],[1 2 3])))
disp(size(hermite_series(3,zeros(0,3),[1 2 3])))
disp(size(hermite_series(1,[1 2 3; 4 5 6],7)))
disp(class(hermite_series(int32(1),int32(2),single(3))))
disp(class(hermite_prob_series(1,single(2),3)))
disp(class(hermite_func_series(int64(2),2,[1 2])))
% Infinite coefficients give what the sum gives, without an error.
show(hermite_series(2,0.5,[Inf 1]))
a = [1 2 3];
y = hermite_series(3,[0.1 0.2],a);
show(a)
show(builtin::hermite_prob_series(1,2,5))
