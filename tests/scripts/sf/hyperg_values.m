% Values of the five hypergeometric builtins, scalars pairing with every element.
show([hyperg_0F1(1.5,2), hyperg_0F1(2,-3), hyperg_0F1([1.5 1.5],[0 2])])
show([hyperg_1F1(1,2,1), hyperg_1F1(2,2,1.5), hyperg_1F1(-3,2,0.5), hyperg_1F1(0.5,1.5,-2), hyperg_1F1(1,0,0)])
show([hyperg_U(1,1,1), hyperg_U(0.5,1.5,2), hyperg_U(2,3,0.7), hyperg_2F0(1,1,-1), hyperg_2F0(0.5,1.5,-0.25), hyperg_2F0(1,1,0)])
show([hyperg_2F1(1,1,2,0.5), hyperg_2F1(1,1,2,[0 -0.5]), hyperg_2F1(0.5,0.5,1.5,0.25), hyperg_2F1(1,1,3,1)])
% Where GSL is wrong without a report: 2F1 with c-a-b an integer and 0.5 <= x < 1, 1F1 with
% b negative and not an integer.
show([hyperg_2F1(-0.5,0.5,1,0.5), hyperg_2F1(-2.5,-2.5,2,0.95), hyperg_1F1(-2,-0.5,0.3)])
show(hyperg_1F1(2,[1 2 3],[0.1 0.2 0.3]))
% With a or b zero the value is 1, also where GSL's transformations fail or go wrong.
show([hyperg_2F1(-0.5,0,3,0.6), hyperg_2F1(0,-0.5,3,0.7), hyperg_2F1(-1.5,0,0,0.7), hyperg_2F1(2,0,3,-1)])
% A scalar first operand with arrays of one count after it.
show(hyperg_2F1(1,[1 1],2,[0.5 0]))
show(hyperg_1F1(1,[2 2],[1 0]))
% Types and shapes: always double; the first array shapes the result, an empty operand gives 0x0.
disp(class(hyperg_2F1(single(1),1,2,0.5)))
disp(class(hyperg_U(single(1),1,1)))
disp(class(hyperg_0F1(int32(2),int64(1))))
show(size(hyperg_1F1([1 2 3],2,[0.1 0.2 0.3])))
show(size(hyperg_U(ones(2,3),1,ones(3,2))))
show(size(hyperg_2F1(1,1,2,zeros(0,3))))
show(size(hyperg_0F1([1 2 3],zeros(1,0))))
show(size(hyperg_2F0(1,ones(3,1),-0.5)))
% single and int32 operands give the values of the same doubles.
show(double(isequal(hyperg_2F1(single(0.5),1,2,single(0.5)), hyperg_2F1(0.5,1,2,0.5))))
show(double(isequal(hyperg_1F1(int32(2),int64(3),0.5), hyperg_1F1(2,3,0.5))))
