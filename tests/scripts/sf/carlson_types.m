% Every combination of int32, int64, double and single operands: a double result equal to that
% of the double operands. The combinations that differ are listed.
types = {'int32', 'int64', 'double', 'single'};
calls = {
    'ellint_RC', {[1 2 4], 3}
    'ellint_RD', {[1 2 4], 3, [5 6 7]}
    'ellint_RF', {3, [1 2 4], [5 6 7]}
    'ellint_RJ', {[1 2 4], 3, [5 6 7], [2 9 8]}
};
for c = 1:size(calls, 1)
    name = calls{c, 1}; base = calls{c, 2}; n = numel(base);
    want = feval(name, base{:});
    wrong = 0;
    for row = 0:4^n-1
        args = base; t = cell(1, n); r = row;
        for j = n:-1:1
            t{j} = types{mod(r, 4) + 1}; r = floor(r / 4);
            args{j} = feval(t{j}, base{j});
        end
        got = feval(name, args{:});
        if ~strcmp(class(got), 'double') || ~isequal(got, want)
            fprintf('%s(%s): %s\n', name, strjoin(t, ','), class(got)); wrong = wrong + 1;
        end
    end
    fprintf('%s: %d combinations, %d differ\n', name, 4^n, wrong);
end
