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
