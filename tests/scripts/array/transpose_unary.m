% Transposes, unary minus and unary plus on the classes and edge values they serve.
check('int8', transpose(int8([1 2 3; 4 5 6])), int8([1 4; 2 5; 3 6]));
check('char', ['ab'; 'cd']', ['ac'; 'bd']);
check('0x3', zeros(0, 3)', zeros(3, 0));
check('ctranspose', ctranspose(1 + 2i), 1 - 2i);
z = ctranspose(complex(1, 0));
fprintf('negative zero imaginary: %d\n', double(1 / imag(z) == -Inf));
check('transpose complex', transpose([1i 2]), [1i; 2]);
check('ctranspose logical', ctranspose([true false]), [true; false]);
check('cell', {1, 'a'}', {1; 'a'});
s = struct('b', {1, 2}, 'a', {3, 4});
t = s';
disp(fieldnames(t)')
disp(size(t))
check('sparse ctranspose', ctranspose(sparse([1i 0; 0 2])), sparse([-1i 0; 0 2]));
check('sparse transpose', transpose(sparse([1i 0; 0 2])), sparse([1i 0; 0 2]));
f = @sin;
fprintf('handle: %d\n', double(isequal(f', f)));
check('-int8 min', -int8(-128), int8(127));
check('-int8 max', -int8(127), int8(-127));
check('-int32 min', -int32(-2147483648), int32(2147483647));
check('-int64 min', -intmin('int64'), intmax('int64'));
check('-uint8', -uint8([200 0]), uint8([0 0]));
check('-uint64', -uint64(5), uint64(0));
check('-char', -'A', -65);
check('-true', -true, -1);
fprintf('-false is -0: %d\n', double(1 / (-false) == -Inf));
fprintf('-0 is -0: %d\n', double(1 / (-0) == -Inf));
check('-nan', -NaN, NaN);
check('-single', -single(2), single(-2));
check('-complex', -(1 + 2i), -1 - 2i);
check('-empty int16', -zeros(0, 3, 'int16'), zeros(0, 3, 'int16'));
check('-empty char', -'', zeros(0, 0));
x = 1:101;
check('-parallel', -x, 0 - x);
check('-sparse logical', -sparse(logical([1 0 1])), sparse([-1 0 -1]));
check('-sparse empty', -sparse(2, 3), sparse(2, 3));
check('+char', +'A', 65);
check('+char array', +['ab'; 'cd'], [97 98; 99 100]);
check('+true', +true, 1);
fprintf('+false is +0: %d\n', double(1 / (+false) == Inf));
check('+sparse logical', +sparse(logical([1 0 1])), sparse([1 0 1]));
check('+int8', +int8(-5), int8(-5));
check('+empty char', +'', zeros(0, 0));
errors({'3-D', @() transpose(ones(2, 3, 4)); '3-D cell', @() ctranspose(cell(2, 2, 2)); ...
        'uminus cell', @() -{1}; 'uminus struct', @() -struct('a', 1); 'uminus string', @() -"a"; ...
        'uplus cell', @() +{1}; 'uplus string', @() +"a"; 'uplus handle', @() uplus(@sin); ...
        'transpose two', @() transpose(1, 2); 'uminus two', @() uminus(1, 2); 'uplus none', @() uplus()});
