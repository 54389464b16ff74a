% cross: vectors, working dimension, result classes, saturation and errors.
check('vectors', cross([1 0 3], [2 3 7]), [-9 -1 3]);
check('row column', cross([1 0 3], [2; 3; 7]), [-9 -1 3]);
check('columns', cross([1; 0; 3], [2; 3; 7]), [-9; -1; 3]);
check('1x1x3', cross(reshape([1 0 3], 1, 1, 3), reshape([2 3 7], 1, 1, 3)), [-9 -1 3]);
check('dim 2', cross([1 2 3], [4; 5; 6], 2), [-3 6 -3]);
A = [1 0 0 2; 0 1 0 3; 0 0 1 4];
B = [0 1 0 1; 0 0 1 1; 1 0 0 1];
check('3x4', cross(A, B), [0 0 -1 -1; -1 0 0 2; 0 -1 0 -1]);
check('4x3', cross(A', B'), [0 0 -1 -1; -1 0 0 2; 0 -1 0 -1]');
check('3x3 dim 1', cross(eye(3), ones(3)), [0 1 -1; -1 0 1; 1 -1 0]);
check('3x0', cross(zeros(3, 0), zeros(3, 0)), zeros(3, 0));
C = cat(3, [1 2; 3 4], [5 6; 7 8], [9 10; 11 12]);
D = ones(2, 2, 3);
check('3-D', cross(C, D), cat(3, [-4 -4; -4 -4], [8 8; 8 8], [-4 -4; -4 -4]));
check('int8 saturates', cross(int8([100 0 0]), int8([0 100 0])), int8([0 0 127]));
check('int8 double', cross(int8([1 0 0]), [0 1 0]), [0 0 1]);
check('logical', cross([true false false], [false true false]), logical([0 0 1]));
check('char', class(cross('abc', 'abd')), 'char');
check('single', cross(single([1 0 0]), [0 1 0]), single([0 0 1]));
check('complex', cross([1i 0 0], [0 1 0]), [0 0 1i]);
check('sparse dense', cross(sparse([1 0 0]), [0 1 0]), [0 0 1]);
errors({'2x2', @() cross(ones(2), ones(2)); 'dim 0', @() cross([1 2 3], [4 5 6], 0); ...
        'dim -1', @() cross([1 2 3], [4 5 6], -1); 'dim 2.5', @() cross([1 2 3], [4 5 6], 2.5); ...
        'dim text', @() cross([1 2 3], [4 5 6], '2'); 'dim 3', @() cross(eye(3), eye(3), 3); ...
        'dim 1 length', @() cross([1 2 3], [4; 5; 6], 1); 'sizes', @() cross(ones(3, 2), ones(3, 1)); ...
        'int8 int16', @() cross(int8([1 2 3]), int16([1 2 3])); 'int8 single', @() cross(int8([1 2 3]), single([1 2 3])); ...
        'int8 logical', @() cross(int8([1 2 3]), true(1, 3)); 'two sparse', @() cross(sparse([1 2 3]), sparse([1 2 3])); ...
        'cell', @() cross({1, 2, 3}, [1 2 3]); 'one', @() cross(1); 'four', @() cross(1, 2, 3, 4)});
