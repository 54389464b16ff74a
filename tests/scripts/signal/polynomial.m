% polyfit and polyval.
check('polyval', polyval([3 2 1], [5 7 9]), [86 162 262]);
check('polyval column', polyval([3 2 1], [5; 7; 9]), [86; 162; 262]);
check('polyval matrix', polyval([1 0], [1 2; 3 4]), [1 2; 3 4]);
check('polyval 3-D', polyval([1 1], reshape(1:8, 2, 2, 2)), reshape(2:9, 2, 2, 2));
check('polyval constant', polyval(4, [1 2; 3 4]), 4 * ones(2));
check('polyval empty p', polyval([], [1 2; 3 4]), zeros(2));
check('polyval empty x', polyval([1 2], zeros(0, 3)), zeros(0, 0));
check('polyval zero lead at Inf', polyval([0 1], Inf), NaN);
check('polyval Inf', polyval([1 0], Inf), Inf);
check('polyval column p', polyval([1; 2; 3], 2), 11);
check('polyval single', polyval(single([1 1]), single(2)), single(3));
p = polyfit([0 1 2], [1 3 7], 2);
check('exact fit', max(abs(p - [1 1 1])) < 1e-12, true);
p = polyfit([1 2 3], [1 2 2], 1);
check('least squares line', max(abs(p - [0.5 2/3])) < 1e-12, true);
p = polyfit([1 2 3 4 5], [5.5 43.1 128 290.7 498.4], 3);
check('help example', max(abs(p - [-0.191666666666667 31.5821428571429 -60.3261904761905 35.34])) < 1e-9, true);
check('columns give a row', size(polyfit([1; 2; 3], [1; 2; 2], 1)), [1 2]);
p = polyfit(single([1 2 3]), single([1 2 2]), 1);
check('single', {class(p), abs(p - single([0.5 2/3])) < 1e-5}, {'single', [true true]});
check('degree int8 and true', {size(polyfit([1 2 3], [1 2 2], int8(2))), size(polyfit([1 2 3], [1 2 2], true))}, {[1 3], [1 2]});
% Fewer points than coefficients: the minimum-norm fit through them.
p = polyfit([1 2], [3 5], 3);
check('fewer points', max(abs(polyval(p, [1 2]) - [3 5])) < 1e-12, true);
check('empty vectors', polyfit(zeros(1, 0), zeros(1, 0), 1), [0 0]);
p = polyfit([0 0 0], [1 2 3], 1);
check('singular result stored', size(p), [1 2]);
errors({'degree 2.5', @() polyfit([0 1], [1 2], 2.5); 'degree 0', @() polyfit([0 1], [1 2], 0); ...
        'degree -1', @() polyfit([0 1], [1 2], -1); 'degree huge', @() polyfit([0 1], [1 2], 1e15); ...
        'matrix past the solver', @() polyfit(1:3, 1:3, 1e9); ...
        'classes', @() polyfit([0 1], single([1 2]), 1); 'int32', @() polyfit(int32([0 1]), int32([1 2]), 1); ...
        'row and column', @() polyfit([1 2 3], [1; 2; 3], 1); 'matrices', @() polyfit(ones(2), ones(2), 1); ...
        'two inputs', @() polyfit(1, 2); 'polyval matrix p', @() polyval(ones(2), 1); ...
        'polyval classes', @() polyval([1 2], single(1)); 'polyval int', @() polyval(int8(1), int8(1)); ...
        'polyval three', @() polyval(1, 2, 3)});
try
  [a, b] = polyfit([1 2], [1 2], 1);
catch e
  fprintf('two outputs: %s\n', e);
end
