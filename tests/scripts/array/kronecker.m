% kron: block layout, result classes of operand pairs, integer rounding and saturation, errors.
check('layout', kron([1 2; 3 4], [1 10]), [1 10 2 20; 3 30 4 40]);
check('row column', kron([1 2], [1; 1]), [1 2; 1 2]);
check('scalars', kron(2, 3), 6);
check('scalar B', kron([1 2 3; 4 5 6], 2), [2 4 6; 8 10 12]);
check('empty', kron(zeros(0, 3), ones(2)), zeros(0, 6));
check('empty B', kron(ones(2), zeros(3, 0)), zeros(6, 0));
check('empty 0x0', kron([], ones(2)), []);
check('int8 saturates', kron(int8(100), 2), int8(127));
check('uint8 floor', kron(uint8(1), -1), uint8(0));
check('int8 nan', kron(int8(1), NaN), int8(0));
check('int16 half', kron(int16(3), 0.5), int16(2));
check('int16 -half', kron(int16(-3), 0.5), int16(-2));
check('int8 pair', kron(int8(100), int8(100)), int8(127));
check('uint8 pair', kron(uint8(200), uint8(2)), uint8(255));
check('int16 pair', kron(int16(100), int16(3)), int16(300));
check('double int32', kron(2.5, int32(1)), int32(3));
check('double -int32', kron(2.5, int32(-1)), int32(-3));
check('int64 wide', kron(int64(2^53 + 1), int64(1)), int64(2^53));
check('logical', kron(true, 0.5), 0.5);
check('char', kron('a', 0.5), 48.5);
check('logical pair', kron([true false], true), [1 0]);
check('char logical', kron('a', true), 97);
check('single double', kron(single(1), 0.1), single(0.1));
check('complex', kron(1 + 2i, 3 + 4i), -5 + 10i);
check('complex inf', kron(complex(Inf, 0), true), complex(Inf, 0));
check('complex single double', kron(single(1 + 1i), 1 + 1i), single(2i));
check('single complex', kron(single(2), 1 + 1i), single(2 + 2i));
check('double complex single', kron(0.5, single(2 + 4i)), single(1 + 2i));
errors({'int8 int16', @() kron(int8(1), int16(1)); 'int8 single', @() kron(int8(1), single(1)); ...
        'logical int8', @() kron(true, int8(1)); 'char int8', @() kron('a', int8(1)); ...
        '3-D', @() kron(ones(2, 2, 2), 1); '3-D int', @() kron(int8(ones(2, 2, 2)), int16(1)); ...
        'sparse', @() kron(sparse(1), 1); 'sparse B', @() kron(int8(1), sparse(1)); ...
        'cell', @() kron({1}, 1); 'one input', @() kron(1); 'three', @() kron(1, 2, 3)});
try
  [a, b] = kron(1, 2);
catch e
  disp(e)
end
