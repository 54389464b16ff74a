% psi, psi_1, psi_1piy and psi_n: values, truncated orders, result types and shapes.
disp(sprintf('%.15g,', psi(1), psi(1,1), psi(2,1), psi(2.9,1), psi(-0.5,1)))
show([psi_1(1), psi_1piy(0), psi_1piy(1), psi_n(3,2.5), psi_n(2,[1 2]), psi(0,[0.5 3]), psi([0.5 3])])
show([psi([-2.5 -20.7 -1e15-0.5]), psi(0,-4.6), psi_1([-1.5 -10.3]), psi_n(1,-5.5)])
show([psi(int32([1 2])), psi(int64(3)), psi(single(0.25)), psi_1(int32(2)), psi_1piy(int64(-2)), psi_n(int32(1),int64(2))])
disp(class(psi(single(1)))); disp(class(psi(single(1),single(2)))); disp(class(psi_1(single(1)))); disp(class(psi_1piy(single(1))))
a = psi_n(single(1),2); disp(class(a)); disp(sprintf('%.8g', a))
disp(class(psi_n(1,single([1 2])))); disp(class(psi_n(int32(1),int64(1)))); disp(class(psi_n(single([]),[1 2])))
disp(psi_n(single(20),single(0.01))); disp(sprintf('%.3g', psi_n(20,0.01)))
% The first operand with more than one element shapes the result; empty operands give 0x0.
disp(size(psi(ones(2,3),ones(3,2)))); disp(size(psi([1;2],3))); disp(size(psi_n(1,[1;2;3]))); disp(size(psi_n([1 2 3],2)))
disp(size(psi(1:3,[]))); disp(size(psi([],[1 2]))); disp(size(psi_1(zeros(0,3)))); disp(size(psi_n(1:3,[])))
disp(size(psi(ones(2,3,4)))); disp(size(psi_1piy(ones(1,1,5)))); disp(size(psi_n(ones(2,3,2),1)))
