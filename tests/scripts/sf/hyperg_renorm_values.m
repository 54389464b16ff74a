% hyperg_2F1_renorm: 2F1(a,b;c;x)/gamma(c), single for a single operand, the limit at c = 0, -1, -2.
disp(sprintf('%.14g,', hyperg_2F1_renorm(1,1,2,0.5), hyperg_2F1_renorm(0.5,1.5,2.5,0.3)))
disp(class(hyperg_2F1_renorm(int32(1),1,2,single(0.5))))
disp(class(hyperg_2F1_renorm(int32(1),int64(1),2,0.5)))
disp(sprintf('%.14g', hyperg_2F1_renorm(int32(1),int64(1),2,single(0.5))))
% The poles of gamma(c): 4 and 2 (GSL alone gives 16 and an error); 0 where a ends the series
% first. c-a-b an integer with 0.5 <= x < 1 (GSL alone: 0.41339).
disp(sprintf('%.13g,', hyperg_2F1_renorm(1,1,-1,0.5), hyperg_2F1_renorm(1,1,0,0.5), hyperg_2F1_renorm(-0.5,0.5,1,0.5)))
show([hyperg_2F1_renorm(-1,1,-2,0.5), hyperg_2F1_renorm(1,1,-2,[0 0.5 -0.5]), hyperg_2F1_renorm(-3,1,-1,0.5)])
show(hyperg_2F1_renorm(86,86,172,0.5))
% Shapes: the first array shapes the result, an empty operand gives 0x0, scalars pair anywhere.
show([size(hyperg_2F1_renorm(1,[1 2;3 4],2,0.5)), size(hyperg_2F1_renorm(1,1,[],[1 2 3])), size(hyperg_2F1_renorm(single(1),[1 2],[2 3],0.5))])
show(hyperg_2F1_renorm(1,[1 1 1],[2 2 2],[0.5 0 -0.5]))
show(hyperg_2F1_renorm([1 1],1,2,[0.5 0]))
show(size(hyperg_2F1_renorm(1,ones(3,2),2*ones(2,3),0.5)))
show(size(hyperg_2F1_renorm(zeros(0,3),[1 2],[1 2 3],0.5)))
disp(class(hyperg_2F1_renorm(single([]),1,2,0.5)))
% A failure leaves nothing raised: the next call evaluates.
try, hyperg_2F1_renorm(1,1,172,0.5); catch e, disp(e), end
show(hyperg_2F1_renorm(1,1,171,0.5))
help hyperg_2F1_renorm
