% The operand check of the dense elementwise operators: result classes, the integer, type and
% operator refusals in their order, and the shapes that expand.
disp(class(int8(1)+2)), disp(class(2.*uint16(3))), disp(class(int16(4)./int16(2))), disp(class(true.*int8(3))), disp(class(true+'a')), disp(class('a'-single(1)))
c = {@() int8(1)+int16(1), @() single(1)+int8(1), @() int32(1)./single(2), @() {1}+1, @() 1+struct('a',1), @() int8(1)+{1}, ...
     @() "a"-"b", @() "a".*2, @() int8(ones(2,3))+int16(ones(3,2)), @() ones(2,3)+ones(3,2), @() zeros(2,3,5)+zeros(2,3,4)};
for k=1:numel(c), try, c{k}(); disp('no error'), catch err, disp(err), end, end
disp(class(single(1)+(1+2i))), disp(class((1+2i).*single(1))), disp(class(1+single(1+2i)))
x = ["a";"b"] + ["c" "d" "e"]; disp(size(x))
disp(size(ones(1,3)+ones(4,1))), disp(size(zeros(0,3)+ones(1,3))), disp(size(1+zeros(0,0))), disp(size(ones(2,3,4)+ones(2,3)))
