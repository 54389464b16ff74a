% Every conversion of NaN to a truth value is refused, and a refused assignment keeps the array.
texts = {'NaN && true', 'true && NaN', 'false || single(NaN)', 'NaN || true', ...
         'x = true(1,3); x(2) = NaN;', 'x = true(1,3); x(2:3) = [1 NaN];', ...
         'x = false(2); x(:) = single(NaN);', 's = sparse(true(2)); s(1) = NaN;', ...
         's = sparse(true(2)); s(1:2) = sparse([NaN 1]);', 'logical([0 NaN])', 'if [1 NaN], end'};
for k = 1:numel(texts)
    try
        eval(texts{k});
        disp(['accepted: ' texts{k}])
    catch e
        disp([texts{k} ' -> ' e])
    end
end
x = true(1, 3);
try
    x(2:3) = [0 NaN];
catch e
end
disp(double(x))
% Short-circuiting never looks at the right side, and numbers other than NaN convert.
disp(double(false && NaN))
disp(double(true || NaN))
x = true(1, 2);
x(2) = 0.5;
disp(double(x))
