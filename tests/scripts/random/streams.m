% The draws after a seed, to the last digit, and how the state carries from call to call.
rng(0); check('rand', rand(1, 3), [0.59284461651668263 0.84426574425659828 0.85794561998982988]);
rng(0); check('randn', randn(1, 3), [1.1227949407889193 0.30280522370741392 0.070859237682211876]);
rng(0); check('randi', randi(10, 1, 5), [6 6 8 9 7]);
rng(0); check('randperm', randperm(6), [4 1 5 6 2 3]);
rng(1); check('randn single', randn(1, 3, 'single'), single([0.30639967322349548 0.1560656875371933 -0.42438623309135437]));
rng(0); a = rand(1, 4); rng(0); b = [rand(1, 2) rand(1, 2)];
check('rand carries over', a, b);
% The saved polar value of randn does not survive the call.
rng(0); a = randn(1, 2); rng(0); b = [randn randn];
check('randn pairs per call', [a(1) == b(1), a(2) == b(2), b(2)], [true false 0.070859237682211876]);
rng(0); a = randperm(10, 3); rng(0); b = randperm(10);
check('randperm prefix', a, b(1:3));
check('randperm is a permutation', sort(randperm(50)), 1:50);
% One shared distribution for a scalar shape, a new one per element for an array of shapes.
rng(0); check('randg scalar shape', randg(2, 1, 2), [3.5770196784257564 2.0889467270118622]);
rng(0); check('randg shape array', randg([2 2]), [3.5770196784257564 2.1918168508724483]);
% Every builtin advances the one active engine.
rng(0); rand; x = randi(10, 1, 5); y = randn;
check('one engine for every builtin', {x, y}, {[8 9 7 9 6], 1.8675579683588179});
rng(0); r = randi([-200 200], 1, 2000, 'int8');
check('randi saturates at the class limits', [min(r), max(r), sum(r == 127) > 10 * sum(r == 100)], [int8(-128) int8(127) int8(1)]);
c = randi(10, 2, 'like', 1i);
check('complex randi parts', [all(real(c(:)) >= 1 & real(c(:)) <= 10), all(imag(c(:)) >= 1), isreal(c)], [true true false]);
check('randi(2^53-1) works', randi(2^53 - 1) >= 1, true);
