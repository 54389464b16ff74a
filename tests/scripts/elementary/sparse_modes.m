% A sparse input stays sparse. Functions that map zero to zero keep the input's pattern (less
% entries that come out zero); the others store every position, f(0) where the input stores
% nothing; sqrt, log10, log2, log1p and expm1 refuse sparse input.
show('cos 3x3 empty', cos(sparse(3, 3)))
show('exp [-Inf 0]', exp(sparse([-Inf 0])))
show('sin [0 1 0]', sin(sparse([0 1 0])))
show('log [1 0;0 0]', log(sparse([1 0; 0 0])))
show('log stored -1', log(sparse([-1 0])))
show('log 3x3 empty', log(sparse(3, 3)))
show('log 0x3', log(sparse(zeros(0, 3))))
show('reallog', reallog(sparse([1 0 2])))
show('sec 2x3 empty', sec(sparse(2, 3)))
show('sec stored entry', sec(sparse([0 0 0; 0 0 2])))
show('sech stored 1000', sech(sparse([1000 0])))
show('sec complex', sec(sparse([1i 0])))
y = full(sin(sparse([Inf 0 2])));
fprintf('sin stored Inf: nnz %d, NaN %d\n', nnz(sin(sparse([Inf 0 2]))), double(isnan(y(1))));
show('cot 2x2 with 2', cot(sparse([0 2; 0 0])))
show('csch stored 1000', csch(sparse([1000 0])))
show('cot complex empty', cot(sparse([0 0] + 0i)))
show('cosh', cosh(sparse([0 1])))
show('asinh', asinh(sparse([0 -2 0])))
show('tan', tan(sparse([0 1; 2 0])))
show('sinh', sinh(sparse([1 0])))
show('tanh', tanh(sparse([0 -1])))
show('coth', coth(sparse([0 1])))
show('csc', csc(sparse([0 1])))
show('deg2rad', deg2rad(sparse([0 180])))
show('rad2deg', rad2deg(sparse([pi 0])))
show('exp single', exp(sparse(single([0 1]))))
show('abs logical', abs(sparse([true false true])))
show('abs complex', abs(sparse([3+4i 0 -2])))
show('real complex', real(sparse([3+4i 2i NaN+1i])))
show('real logical', real(sparse([true false])))
show('imag complex', imag(sparse([1+2i 3 0])))
show('imag double', imag(sparse([1 2; 0 3])))
show('imag logical', imag(sparse([true false])))
cases = {@() sqrt(sparse([1 4])), @() log10(sparse(4)), @() expm1(sparse(1)), @() sin(sparse(true)), ...
         @() cos(sparse(1e6, 1e6)), @() exp(sparse(2^62, 4))};
for k = 1:numel(cases)
  try
    cases{k}();
    disp('no error');
  catch err
    disp(err);
  end
end
