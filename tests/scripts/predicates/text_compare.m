% The strcmp family over one table of (builtin, arguments, expected result); rows that disagree
% are printed with what came out.
rows = {
    'strcmp',   {'abc', 'abc'},                 true
    'strcmp',   {['ab';'cd'], ['ab';'cd']},     true
    'strcmp',   {'abc', 'abcd'},                false
    'strcmp',   {5, 'abc'},                     false
    'strcmp',   {5, {'a','b'}},                 [false false]
    'strcmp',   {5, 6},                         false
    'strcmp',   {{'a','b','c'}, 'b'},           [false true false]
    'strcmp',   {'b', {'a','b','c'}},           [false true false]
    'strcmp',   {['ab';'cd'], {'ab';'cd'}},     [true; true]
    'strcmp',   {{1,'a'}, {1,'a'}},             [false true]
    'strcmp',   {'', ""},                       true
    'strcmp',   {{}, 'a'},                      false(0,0)
    'strcmp',   {["a","b";"c","d"], "c"},       [false false; true false]
    'strcmp',   {['a' 0 'b'], ['a' 0 'c']},     false
    'strcmpi',  {'ABC', 'abc'},                 true
    'strcmp',   {'ABC', 'abc'},                 false
    'strcmpi',  {{'ABC','x'}, "abc"},           [true false]
    'strncmp',  {'abc', 'abd', 2},              true
    'strncmp',  {'abc', 'abd', 3},              false
    'strncmp',  {'ab', 'abc', 3},               false
    'strncmp',  {'abc', 'abc', 10},             true
    'strncmp',  {'abc', 'abcd', 10},            false
    'strncmp',  {'abc', 'xyz', 0},              true
    'strncmp',  {'abc', 'xyz', -2},             true
    'strncmp',  {{'a', 1}, 'b', 0},             [true true]
    'strncmp',  {5, {'a','b'}, 0},              [false false]
    'strncmp',  {['ab';'cd'], 'acb', 3},        true
    'strncmp',  {'中文a', '中文b', 2},            true
    'strncmp',  {'中文a', '中国a', 1},            true
    'strncmp',  {'中文a', '中国a', 2},            false
    'strncmp',  {['a' 0 'b'], ['a' 0 'c'], 3},  false
    'strncmp',  {['a' 0 'b'], ['a' 0 'c'], 2},  true
    'strncmp',  {{['a' 0 'b']}, ['a' 0 'c'], 3}, false
    'strncmpi', {['A' 0 'c'], ['a' 0 'C'], 3},  true
    'strncmpi', {'ABc', 'abd', 2},              true
    'strncmp',  {"abc", {'abx','xbc'}, true},   [true false]
};
for k = 1:size(rows, 1)
    args = rows{k, 2};
    got = feval(rows{k, 1}, args{:});
    want = rows{k, 3};
    if ~strcmp(class(got), 'logical') || ~isequal(size(got), size(want)) || ~isequal(got, want)
        fprintf('row %d (%s): got\n', k, rows{k, 1});
        disp(got)
    end
end
% A fractional count warns and is truncated; a char count is refused.
x = strncmp('abc', 'abd', 2.5);
disp(x)
try
    strncmp('abc', 'abd', 'a')
catch e
    disp(e)
end
try
    strcmp({'a','b'}, {'a','b','c'})
catch e
    disp(e)
end
% NaN and infinite counts warn and act as no characters.
disp([strncmp('abc', 'xyz', NaN), strncmp({'abc'}, 'xyz', Inf)])
% A lone continuation byte: refused in a char array compared whole, a plain byte in a cell.
t = '中'; b = t(2);
disp(strcmp({['a' b]}, {['a' b]}))
try
    strcmp(['a' b], ['a' b])
catch e
    disp(e)
end
