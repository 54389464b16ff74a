% Patterns that would backtrack without end stop at the match limits: regexp gives empty results
% and regexprep its input, quickly, with the reason written only under 'warnings'. Long texts
% that need deep backtracking still match.
runaway = [repmat('a', 1, 30) '!'];
r = regexp(runaway, '^(a+)+$');
fprintf('regexp runaway: %s\n', mat2str(size(r)));
r = regexp(runaway, '^(a+)+$', 'warnings');
fprintf('regexp runaway, warnings: %s\n', mat2str(size(r)));
[t, m, s] = regexp(runaway, '^(a+)+$', 'tokens', 'match', 'split');
fprintf('empty outputs: %s %s, %s %s, %s %s\n', class(t), mat2str(size(t)), class(m), mat2str(size(m)), ...
        class(s), mat2str(size(s)));
[t, m, s] = regexp(string(runaway), '^(a+)+$', 'tokens', 'match', 'split');
fprintf('empty string outputs: %s %s, %s %s, %s %s\n', class(t), mat2str(size(t)), class(m), ...
        mat2str(size(m)), class(s), mat2str(size(s)));
fprintf('regexprep runaway: %s\n', regexprep(runaway, '^(a+)+$', 'x'));
fprintf('regexprep runaway, warnings: %s\n', regexprep(runaway, '^(a+)+$', 'x', 'warnings'));
fprintf('regexprep runaway, once: %s\n', regexprep(runaway, '(a+)+$', 'x', 'once', 'warnings'));
fprintf('regexprep runaway, second: %s\n', regexprep(runaway, '(a+)+$', 'x', 2, 'warnings'));
fprintf('regexprep runaway, preservecase: %s\n', regexprep(runaway, '(a+)+$', 'x', 'preservecase', 'warnings'));
c = split({runaway, 'a b'}, '^(a+)+$');
fprintf('split runaway: %s %s\n', class(c), mat2str(size(c)));
long = repmat('ab', 1, 500000);
e = regexp(long, '(a|b)*', 'end');
fprintf('deep repetition: %d\n', e);
e = regexp(long, '((a)|b)+$', 'end');
fprintf('deep repetition to the end: %d\n', e);
fprintf('replaced over a long text: %d\n', numel(regexprep(long, '(a|b)+', 'x')));
% A pattern cheap at each start but failing at every start costs the square of the length; the
% work of the whole scan is bounded, so these end within seconds on the same error road.
quadratic = repmat('a', 1, 1e5);
tic;
r = regexp(quadratic, '(?:a|b)*[cd]', 'warnings');
fprintf('scan past its budget: %s\n', mat2str(size(r)));
m = regexp(quadratic, '(?:a|b)*[cd]', 'match');
fprintf('scan past its budget, match: %s %s\n', class(m), mat2str(size(m)));
fprintf('regexprep past its budget: %d\n', numel(regexprep(quadratic, '(?:a|b)*[cd]', 'x', 'warnings')));
fprintf('regexprep once past its budget: %d\n', numel(regexprep(quadratic, '(?:a|b)*[cd]', 'x', 'once')));
% Matches all along, each attempt at an 'a' reading to the end of the text in one repeat.
r = regexp(repmat('ax', 1, 1e5), 'x|a(?=[^z]*z)');
fprintf('many matches past the budget: %s\n', mat2str(size(r)));
fprintf('within a minute: %d\n', double(toc < 60));
% Many matches in a long text with non-ASCII characters: its UTF-8 is checked once, not again
% from every match to the end.
tic;
s = regexp(repmat('é ab ', 1, 1e5), 'ab');
fprintf('matches in a long UTF-8 text: %d %d, within seconds: %d\n', numel(s), s(end), double(toc < 20));
% Matches far from the start, found through many windows of start positions; in UTF mode a
% window may end inside a character; \G and the verbs keep their meaning.
far = [repmat('a', 1, 1e5) 'xy' repmat('a', 1, 1e5) 'x'];
wide = [repmat('é', 1, 1e5) 'x' repmat('中', 1, 3) 'x'];
cases = {
    far, 'x', [100001 200003]
    far, '(?:a|b)*x', [1 100003]
    far, 'xy|x$', [100001 200003]
    wide, 'x', [200001 200011]
    wide, '(?<=中)x', 200011
    [repmat('b', 1, 17) 'a' repmat('b', 1, 60)], '\Ga', []
    [repmat('x', 1, 40) 'abc' repmat('x', 1, 40) 'c'], 'a(*COMMIT)bd|c', []
};
for k = 1:size(cases, 1)
    s = regexp(cases{k, 1}, cases{k, 2});
    fprintf('%s: %s\n', cases{k, 2}, mat2str(isequal(s, cases{k, 3})));
end
