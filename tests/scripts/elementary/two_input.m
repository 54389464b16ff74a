% atan2, atan2d, hypot, pow2 and idivide: values, classes, shapes, messages.
a = int32([-5 -7 7 6]); b = int32(6);
csv('%d', idivide(a,b), idivide(a,b,'floor'), idivide(a,b,'ceil'), idivide(a,b,'ROUND'))
% Whole names in any case and as strings, and unique prefixes.
csv('%d', idivide(a,b,"Fix"), idivide(a,b,'FLOOR'), idivide(a,b,"ceil"), idivide(a,b,'fl'), idivide(a,b,'C'), idivide(a,b,"ro"))
csv('%d', idivide(int8(-128),int8(-1)), idivide(int16(5),int16(0)), idivide(int16(-5),int16(0)), ...
     idivide(uint8(5),uint8(0)), idivide(int8(0),int8(0)), idivide(int8(7),2.5), idivide(int8(5),-0), ...
     idivide(int8(100),0.5), idivide(uint8(3),-1), idivide(int8(7),NaN), idivide(7.9,int8(2),'ceil'))
x = int64(9007199254740992) + 1;
csv('%d', idivide(x, int64(1)), idivide(int64(-9223372036854775808), int64(-1)), ...
     idivide(uint64(18446744073709551615), uint64(2)))
csv('%d', idivide(uint64(10), uint64(4)), idivide(uint64(10), uint64(4), 'floor'), ...
     idivide(uint64(10), uint64(4), 'ceil'), idivide(uint64(10), uint64(4), 'round'))
csv('%d', idivide(int64(-7), int64(2)), idivide(int64(-7), int64(2), 'floor'), ...
     idivide(int64(-7), int64(2), 'ceil'), idivide(int64(-7), int64(2), 'round'), idivide(int64(5), int64(0)), ...
     idivide(int64(-5), int64(0)), idivide(int64(0), int64(0)))
csv('%d', idivide(3.14, int32([-1 5 1]), 'floor'), idivide(int8(-7), 1e300, 'floor'), idivide(-Inf, uint32(5)))
disp(class(idivide(2, int16([1 2; 3 4]))))
try, idivide(int8(7),int8(2),'f'), catch e, disp(e), end
try, idivide(int8(7),int8(2),'x'), catch e, disp(e), end
try, idivide([1 2],int8(3)), catch e, disp(e), end
try, idivide(2,3), catch e, disp(e), end
try, idivide(int64(7),2), catch e, disp(e), end
try, idivide(int8(1),int16(1)), catch e, disp(e), end
try, idivide(int8(1),int16(1),'bad'), catch e, disp(e), end
try, idivide({1},int8(1)), catch e, disp(e), end
try, idivide(int16(ones(3,2)), int16(ones(2,3))), catch e, disp(e), end
disp(size(idivide(int16(ones(3,1)), int16(ones(1,4)))))
csv('%g', atan2(0,0), atan2(-0,-0), atan2(0,-1), atan2(-0,-1), atan2d([1 -1 0],[-1 0 1]), atan2d(-0,-1), atan2d(1,1))
csv('%.17g', atan2(1,-2), atan2d(1,-1), atan2d(-Inf,-Inf), atan2d(1, Inf))
disp(class(atan2(single(1), 2)))
disp(class(atan2d(1, single(2))))
csv('%g', atan2d(single(-1e-300), single(-0)), atan2d(-1e-300, single(-0)), atan2d(-0, single(-0)))
try, atan2(1+2i,1), catch e, disp(e), end
try, atan2(int8(1),1), catch e, disp(e), end
try, atan2({1},1), catch e, disp(e), end
try, atan2(struct('a',1), int8(1)), catch e, disp(e), end
try, atan2('a', true), catch e, disp(e), end
try, atan2d(1, 1+1i), catch e, disp(e), end
try, atan2(ones(2,3),ones(3,2)), catch e, disp(e), end
try, atan2(1), catch e, disp(e), end
try, atan2(1,2,3), catch e, disp(e), end
csv('%g', hypot(3,4), hypot(3+4i,0), hypot(Inf,1), hypot(1e308,1e308))
csv('%g', hypot(Inf,NaN), hypot(NaN,Inf), hypot(complex(Inf,NaN),1), hypot(-Inf,0))
disp(class(hypot(single(3),4)))
disp(class(hypot(3+4i,single(0))))
csv('%g', hypot(1e300, single(1)))
try, hypot('a',1), catch e, disp(e), end
try, hypot(int8(3),int8(4)), catch e, disp(e), end
try, hypot(int8(3),'a'), catch e, disp(e), end
try, hypot(int8(3),{1}), catch e, disp(e), end
try, hypot(true(2,3), ones(3,2)), catch e, disp(e), end
try, hypot(sparse(1), 1), catch e, disp(e), end
try, hypot("a", "b"), catch e, disp(e), end
csv('%g', pow2([1 2 3]), pow2(3,2.7), pow2(3,-0.5), pow2(0.5,1024), pow2(7,-Inf), pow2(2,[1 2;3 4]))
csv('%.17g', pow2(0.5), pow2(1, 0.99999999), pow2(0, Inf), pow2(Inf, -Inf), pow2(5, NaN), pow2(1, -1074), pow2(3, -1076))
% One input: the power operator's values over a wide range, near 0 and at the range ends.
x = [-1100:0.0101:1100, 40*sin(1:100000), 1e-17*(1:1000), -1075:1025];
csv('%d', double(isequal(pow2(x), 2.^x)), double(isequal(pow2(single(x)), single(2).^single(x))))
disp(class(pow2(single(1), 0.99999999)))
disp(double(pow2(single(1), 0.99999999)))
disp(class(pow2(single(-1))))
disp(isreal(pow2(complex(1, 0))))
try, pow2(ones(1,3),ones(3,1)), catch e, disp(e), end
try, pow2(ones(2,3,4),ones(2,3,5)), catch e, disp(e), end
try, pow2('a',2), catch e, disp(e), end
try, pow2(int8(3)), catch e, disp(e), end
try, pow2(true), catch e, disp(e), end
try, pow2(2, sparse(1)), catch e, disp(e), end
try, pow2({1}, 2), catch e, disp(e), end
try, pow2(@sin, 2), catch e, disp(e), end
try, pow2(int8(1), 2), catch e, disp(e), end
try, pow2(), catch e, disp(e), end
try, pow2(1, 2, 3), catch e, disp(e), end
disp(size(atan2(ones(3,1),ones(1,4))))
disp(size(hypot(ones(2,3,4),ones(1,3))))
disp(size(atan2d(zeros(0,3),1)))
disp(size(pow2(ones(1,1,5), ones(2,3))))
disp(size(pow2(5, zeros(1,0))))
disp(size(hypot(zeros(0,3), single(1))))
