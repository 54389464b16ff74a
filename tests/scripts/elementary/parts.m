% Absolute value, real part and imaginary part over every class they take.
show('abs int8', abs(int8([-128 -127 5])))
show('abs int32', abs(int32(-7)))
show('abs int64 min', abs(int64(-9223372036854775807) - 1))
show('abs uint8', abs(uint8([0 255])))
show('abs double', 1 ./ abs([-0 0]))
show('abs [-Inf NaN]', abs([-Inf NaN]))
show('abs 3+4i', abs(3 + 4i))
show('abs single complex', abs(single(3 + 4i)))
show('abs char', abs('a'))
show('abs logical', abs([true false]))
show('abs empty int16', abs(int16([])))
show('abs empty complex', abs(zeros(0, 2) + 0i))
show('abs dims', size(abs(-ones(2, 1, 3))))
show('imag 2+3i', imag(2 + 3i))
show('imag single complex', imag(single(2 + 3i)))
show('imag int16', imag(int16([1 2 3])))
show('imag uint8', imag(uint8(7)))
show('imag single', imag(single(5)))
show('imag char', imag('abc'))
show('imag logical', imag(true))
show('imag NaN part', imag(1 + NaN*1i))
show('imag empty complex', imag(zeros(0, 3) + 0i))
show('imag empty int8', imag(int8([])))
show('imag single sparse', imag(sparse(single([1 2]))))
show('real int16', real(int16([-3 5])))
show('real single', real(single(2.5)))
show('real 2+3i', real(2 + 3i))
show('real zero imag', real([1 2] + 0i))
show('real char', real('A'))
show('real logical', real(true))
show('real sparse', real(sparse([0 2])))
show('real -0', 1 ./ real(-(0 + 1i)))
cases = {@() abs({1}), @() abs('a', 1), @() abs(@sin), @() abs("s"), @() imag({1}), @() imag("s"), ...
         @() real({1}), @() real(@sin), @() real('a', 1)};
for k = 1:numel(cases)
  try
    cases{k}();
    disp('no error');
  catch err
    disp(err);
  end
end
