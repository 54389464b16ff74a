% struct(name, value, ...): shapes from cell values, names checked first, field order kept.
cases = {
    'size(struct())'
    'size(fieldnames(struct()))'
    'size(struct([]))'
    'size(struct(zeros(0, 3)))'
    'struct(5)'
    'struct(''a'')'
    'struct(''a'', 1, ''b'')'
    'size(struct(''x'', {1, 2, 3}, ''y'', ''yes''))'
    'size(struct(''x'', {{1, 2, 3}}).x)'
    'size(struct(''a'', {}))'
    'fieldnames(struct(''a'', {}, ''b'', 1))'
    'size(struct(''a'', {1; 2}, ''b'', {3; 4}))'
    'struct(''a'', {1, 2}, ''b'', {3; 4})'
    'struct(''1a'', 1)'
    'struct(''a b'', 1)'
    'struct(''a'', 1, ''a'', 2)'
    'struct(5, 1)'
    'struct(''a'', 1, 7, 2)'
    'struct(''1a'', {1, 2}, ''b'', {3; 4})'
    'fieldnames(struct("s", 1))'
    'fieldnames(struct(''z'', 1, ''a'', 2, ''m'', 3))'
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
s = struct('x', {1, 2, 3}, 'y', 'yes');
s(1).x, s(2).x, s(3).x
s(1).y, s(3).y
% Each element holds its own copy: changing one leaves the others alone.
s(2).y = 'no';
s(1).y, s(3).y
try
    [a, b] = struct('a', 1);
catch e
    disp(e);
end
