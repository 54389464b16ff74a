% num2cell, mat2cell, struct2cell and celldisp: each call with what it gives or the message it raises.
cases = {
    'num2cell([1 2; 3 4])'
    'num2cell([1 2; 3 4], 1)'
    'num2cell([1 2 3; 4 5 6], 2)'
    'num2cell([1 2; 3 4], 3)'
    'size(num2cell(zeros(2, 3, 4), 3))'
    'size(num2cell(zeros(2, 3, 4), 3){2, 3})'
    'num2cell(reshape(1:24, 2, 3, 4), 2){2, 1, 3}'
    'num2cell(int16([1 2]))'
    'num2cell(logical([1 0]), 1)'
    'num2cell(["ab" "c"])'
    'num2cell(''abc'')'
    'num2cell({1, 2})'
    'num2cell({1; 2}, 1)'
    'num2cell({5}, 1)'
    'size(num2cell(zeros(0, 3)))'
    'num2cell(zeros(0, 3), 1)'
    'size(num2cell(zeros(0, 3), 2))'
    'num2cell(@sin)'
    'num2cell(struct(''a'', {1, 2}, ''b'', 3))'
    'num2cell(struct(''a'', {1, 2}), 2)'
    'num2cell(sparse([5 0 0; 0 0 7]))'
    'cellfun(@issparse, num2cell(sparse([5 0 0; 0 0 7])))'
    'cellfun(@nnz, num2cell(sparse([5 0 0; 0 0 7]), 1))'
    'full(num2cell(sparse([5 0 0; 0 0 7]), 1){3})'
    'cellfun(@size, num2cell(sparse([5 0 0; 0 0 7]), 2), ''UniformOutput'', false)'
    'full(num2cell(sparse([5 0 0; 0 0 7]), 2){2})'
    'cellfun(@nnz, num2cell(sparse([5 0 0; 0 0 7]), 2))'
    'cellfun(@class, num2cell(sparse(logical([1 0]))), ''UniformOutput'', false)'
    'cellfun(@class, num2cell(sparse(single([1 0])), 1), ''UniformOutput'', false)'
    'cellfun(@isreal, num2cell(sparse([1i 0])))'
    'size(num2cell(sparse(3, 0), 2))'
    'num2cell(1, 0)'
    'num2cell([1 2], -1)'
    'num2cell([1 2], 1.5)'
    'num2cell([1 2], ''a'')'
    'num2cell([1 2], [1 2])'
    'num2cell([1 2], true)'
    'num2cell(1, 2, 3)'
    'num2cell()'
    'mat2cell(magic(4), [1 3], [2 2])'
    'mat2cell(reshape(1:24, 3, 4, 2), [1 2])'
    'mat2cell(reshape(1:24, 3, 4, 2), [1 2], 4)'
    'mat2cell(magic(3), 3, 3, 1)'
    'mat2cell(magic(3), [0 3], 3)'
    'size(mat2cell(zeros(0, 3), zeros(1, 0)))'
    'mat2cell(magic(3), [1.5 1.5])'
    'mat2cell(magic(3), true)'
    'mat2cell(magic(3), [])'
    'mat2cell(magic(3), int8([1 2]))'
    'mat2cell(magic(3), single([1; 2]))'
    'mat2cell(ones(3), [1 1])'
    'mat2cell(ones(3), [2 2], true)'
    'mat2cell(ones(3), [5 -2])'
    'mat2cell(ones(3), [4 -1], 3)'
    'mat2cell(ones(3), 3, [3e9 -3e9+3])'
    'mat2cell(''abcdef'', 1, [2 4])'
    'mat2cell({1, ''a'', 3}, 1, [2 1])'
    'mat2cell(sparse(logical(eye(4))), [2 2], [2 2])'
    'nnz(mat2cell(sparse(eye(4)), [2 2], [2 2]){2, 1})'
    'mat2cell(@sin, 2)'
    'mat2cell(@sin, 1)'
    'mat2cell(1)'
    'struct2cell(struct(''x'', 1, ''y'', 2))'
    'size(struct2cell(struct(''x'', {1, 2, 3}, ''y'', 0)))'
    'struct2cell(struct(''x'', {1, 2, 3}, ''y'', 0))'
    'size(struct2cell(repmat(struct(''x'', 1, ''y'', 2), 3, 1)))'
    'size(struct2cell(struct()))'
    'size(struct2cell(struct(''x'', {}, ''y'', {})))'
    'struct2cell(5)'
    'struct2cell(struct(''x'', 1), 1)'
};
for k = 1:numel(cases)
    fprintf('%s ->', cases{k});
    try
        disp(eval(cases{k}));
    catch e
        fprintf(' error: ');
        disp(e);
    end
end
% Struct blocks keep every field, in the array's order, also when empty.
s = struct('b', {1, 2, 3}, 'a', 0);
c = mat2cell(s, 1, [1 2 0]);
disp(size(c{2})); disp(fieldnames(c{2})'); disp(fieldnames(c{3})'); disp([c{2}.b])
% The split cells hold copies: changing one leaves the source alone.
a = {[1 2]};
b = num2cell(a, 1);
b{1}{1}(1) = 9;
disp(a{1})
celldisp({1, 'ab'})
celldisp({1, 'ab'}, 'Q')
celldisp({{5}, [1 2; 3 4]}, 'Q')
celldisp(reshape({1, 2, 3, 4}, 2, 2))
celldisp({})
celldisp(reshape({1, 2}, 1, 1, 2))
celldisp({1}, "S")
try, celldisp(5), catch e, disp(e), end
try, celldisp({1}, 5), catch e, disp(e), end
try, celldisp(), catch e, disp(e), end
