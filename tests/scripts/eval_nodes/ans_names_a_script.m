% With a script named ans on the path, a call statement leaves ans alone and says so (builtin
% and module calls alike, shown or not); an expression statement's result makes ans a variable,
% after which calls store into it as usual.
statements = {'max(3, [], 1);', 'accum_naive(1, 2, 1);', 'max(4, [], 1)', 'accum_naive(1, 5, 1)', ...
              '1 + 1;', 'max(6, [], 1);', 'accum_naive(1, 7, 1);'};
for k = 1:numel(statements)
    eval(statements{k});
    if exist('ans', 'var')
        fprintf('%-24s -> ans is %s\n', statements{k}, mat2str(ans));
    else
        fprintf('%-24s -> no variable ans\n', statements{k});
    end
end
