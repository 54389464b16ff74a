% psi_n and its derivatives: values, truncated degrees, shapes and result types.
disp(sprintf('%.14g,', hermite_func(5,0.8), hermite_func(0,0), hermite_func_deriv(1,2,0.5), hermite_func_deriv(0,3,1.1)))
show(hermite_func(2.9,0.5) - hermite_func(2,0.5))
show(hermite_func(-0.5,0.5) - hermite_func(0,0.5))
show(hermite_func_deriv(0,[0 1 2 3],0.7) - hermite_func([0 1 2 3],0.7))
show(hermite_func_deriv(2.9,1.7,0.3) - hermite_func_deriv(2,1,0.3))
show(hermite_func(2,NaN))
disp(size(hermite_func([1 2; 3 4],[0.1 0.2 0.3 0.4])))
disp(size(hermite_func(2,[0.1;0.2;0.3])))
disp(size(hermite_func([],[1 2 3])))
disp(size(hermite_func_deriv([1 2; 3 4; 5 6]',[1 2 3; 4 5 6]',0.5)))
disp(size(hermite_func_deriv(1,[],[1 2 3])))
disp(class(hermite_func(int32(2),0.5)))
disp(class(hermite_func(single(2),0.5)))
disp(class(hermite_func_deriv(int32(1),int32(2),single(0.5))))
disp(class(hermite_func_deriv(int32(1),int64(2),0.5)))
x = [0.25 -1.5 3];
y = hermite_func(4,x);
show(x)
