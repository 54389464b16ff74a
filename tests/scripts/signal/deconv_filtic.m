% deconv and filtic.
[q, r] = deconv([1 5 6], [1 2]);
check('exact division', {q, r}, {[1 3], [0 0 0]});
[q, r] = deconv([1 2 3 4], [1 1]);
check('remainder', {q, r}, {[1 1 2], [0 0 0 2]});
[q, r] = deconv([1; 5; 6], [1 2]);
check('column u', {q, r}, {[1; 3], [0; 0; 0]});
check('row u, column v', deconv([1 5 6], [1; 2]), [1 3]);
[q, r] = deconv([1 2], [1 2 3]);
check('u shorter than v', {q, r}, {0, [1 2]});
[q, r] = deconv(6, 3);
check('scalars', {q, r}, {2, 0});
[q, r] = deconv([2 4 6], 2);
check('scalar v', {q, r}, {[1 2 3], [0 0 0]});
[q, r] = deconv(int16([1 2]), int16(2));
check('int16 truncates', {q, r}, {[0 1], [0 0]});
[q, r] = deconv([true false false], [true true]);
check('logical', {q, r}, {[1 -1], [0 0 1]});
[q, r] = deconv(int8([1 0 0]), int8([1 -128]));
check('int8 remainder saturates', {q, r}, {[1 127], [0 0 127]});
[q, r] = deconv(single([1 5 6]), [1 2]);
check('single with double', {class(q), q, r}, {'single', single([1 3]), single([0 0 0])});
check('complex', deconv([1i 2i], 1), [1i 2i]);
% u = conv(v, q) + r on random data, the convolution written out.
rng(2); u = randn(1, 9); v = [1.5 randn(1, 3)];
[q, r] = deconv(u, v);
c = zeros(1, 9);
for i = 1:4, for j = 1:6, c(i + j - 1) = c(i + j - 1) + v(i) * q(j); end, end
check('u = conv(v, q) + r', max(abs(c + r - u)) < 1e-12, true);
errors({'v(1) zero', @() deconv([1 2], [0 1]); 'v(1) zero, u short', @() deconv(1, [0 1]); ...
        'empty u', @() deconv([], 1); 'matrix v', @() deconv([1 2], ones(2)); ...
        'char', @() deconv('abc', 1); 'one', @() deconv(1); 'three', @() deconv(1, 1, 1)});
check('filtic', filtic([1 2], [1 0.5], 1), -0.5);
check('filtic with inputs', filtic([1 2 3], 1, 0, [1 1]), [5 3]);
check('filtic no states', filtic(1, 1, 5), zeros(0, 0));
check('filtic row from columns', filtic([1; 2; 3], [1; 1], [1; 1], [1; 1]), [4 3]);
check('filtic complex', filtic([1 1i], 1, 0, 1), 1i);
check('filtic zero a(1)', filtic([1 1], 0, 0, 1), Inf);
% The states filtic gives continue a filter run that had that history.
b = [1 0.5 0.25]; a = [1 -0.3 0.2]; x = [1 2 3 4 5 6];
[y, zf] = filter(b, a, x);
check('filtic continues a run', max(abs(filtic(b, a, fliplr(y), fliplr(x)) - zf.')) < 1e-12, true);
errors({'filtic single', @() filtic(single(1), 1, 1); 'filtic int', @() filtic(1, int8(1), 1); ...
        'filtic empty y', @() filtic(1, [1 1], []); 'filtic matrix', @() filtic(ones(2), 1, 1); ...
        'filtic two', @() filtic(1, 1)});
