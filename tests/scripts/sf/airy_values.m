% The four functions and the three forms.
show([airy(1), airy(1,-1.5), airy(2,1), airy(0,4,1), airy(2,2,1)])
show([airy(3,0), airy(0,0,1), airy(0,-0,1), airy(-0,1), airy([1 2],1), airy(int64(3),2)])
show(airy(0,[-1 0 1],1))
show(airy(3,[-2.5 -1],1))
show(airy(1,[-1.5 2],0))
% airy(x) is airy(0, x) in value, type and shape.
x = [-3 -0.5; 0.25 2];
fprintf('%d\n', double(isequal(airy(x), airy(0,x))))
fprintf('%d\n', double(isequal(builtin::airy(1), airy(1))))
% Types: single when any input is single; integers give double.
disp(class(airy(int32(5)))); disp(class(airy(0,single(1)))); disp(class(airy(0,1,single(1))))
disp(class(airy(single(2),1))); disp(class(airy(int32(1),int32(1),int32(1)))); disp(class(airy(int64([1 2]))))
show(airy(single(2)))
% Shapes: more than two dims are kept, empties are 0x0.
disp(mat2str(size(airy(ones(2,3,4))))); disp(mat2str(size(airy(0,zeros(0,5)))))
disp(mat2str(size(airy(2,ones(1,1,5),1)))); disp(mat2str(size(airy(zeros(3,0)))))
disp(mat2str(size(airy(single(1),zeros(2,0,4))))); disp(class(airy(single(1),zeros(2,0))))
y = airy(1,reshape(1:24,2,3,4)); fprintf('%d\n', double(y(2,3,4) == airy(1,24)))
disp(mat2str(size(airy(0,(1:3)')))); disp(mat2str(size(airy(1,1:3))))
% The inputs stay as they were, also when the result replaces one of them.
x = [1 2 3]; y = x; x = airy(2, x, 1); show(y)
% A NaN argument gives NaN; GSL's own NaN for a finite argument is a failure (airy_failures).
show(airy([NaN 1]))
