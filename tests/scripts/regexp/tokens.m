% regexp 'tokens' as the one output of one text (each match's row made as the match is found),
% beside the same tokens taken with a second output, which keeps every match first; a pattern
% run without its JIT code as well.
cases = {{'b ab', '(a)?b'}, ...
  {'ab b', '(a)?b'}, ...
  {'b', '(a*)b'}, ...
  {'b', '(a)|(b)'}, ...
  {'a', '((a))'}, ...
  {'ab cd', '\w\w'}, ...
  {'', '(a)'}, ...
  {'ab', 'x'}, ...
  {'ab', '(x*)', 'emptymatch'}, ...
  {'ab', 'x*', 'emptymatch'}, ...
  {'ba', '(a)?', 'emptymatch'}, ...
  {'éa', '(a)?', 'emptymatch'}, ...
  {'aé', '(é)?', 'emptymatch'}, ...
  {'aé=中 x=yz', '(\S+)=(\S)'}, ...
  {'k=v; x=y', '(?<key>\w)=(?<val>\w)'}, ...
  {'k=v; x=y', '(\w)=(\w)', 'once'}, ...
  {'K=v; x=Y', '(k)=(y|v)', 'ignorecase'}, ...
  {'k=v; é=y', '(*NO_JIT)(\S)=(\w)'}, ...
  {'abcdefghijklmnop; abcdefghijklmnop', '(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)(m)(n)(o)(p)'}, ...
  {'abcdefghijklmnopq; abcdefghijklmnopq', '(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)(m)(n)(o)(p)(q)'}, ...
  {'abcdefghijklmnopq', '(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)(m)(n)(o)(p)(x)?(q)'}};
for k = 1:numel(cases)
  c = cases{k};
  texts = {c{1}, string(c{1})};
  for j = 1:2
    one = regexp(texts{j}, c{2:end}, 'tokens');
    [two, ~] = regexp(texts{j}, c{2:end}, 'tokens', 'match');
    fprintf('%s %s: %s%s\n', class(texts{j}), strjoin(cellfun(@(x) ['''' x ''''], c(2:end), 'UniformOutput', false), ' '), ...
            render_value(one), repmat(' (differs from two outputs)', 1, ~isequal(one, two)));
  end
end

% Many matches: the rows outgrow any first guess; the last row is still the last match's.
s = repmat('ab=cd; ', 1, 3000);
t = regexp(s, '(\w+)=(\w)', 'tokens');
fprintf('3000 matches: %s, first %s %s, last %s %s\n', mat2str(size(t)), t{1}{1}, t{1}{2}, t{end}{1}, t{end}{2});
t = regexp([s 'xy='], '(\w+)=(\w)?', 'tokens');
fprintf('a last match without its second token: %s, last %s\n', mat2str(size(t)), render_value(t{end}));

% Many rows with matches without tokens before, between and after those with tokens (the empty
% rows past the last one with tokens dropped), and counts at the edges where the rows' room grows.
% Each token is its match's number, so a row out of place shows.
numbered = @(n) [strjoin(arrayfun(@(k) sprintf('%db', k), 1:n, 'UniformOutput', false), ' ') ' '];
blank = @(n) repmat('b ', 1, n);
texts = {[blank(100) '7b'], ['7b ' blank(100)], blank(100), [numbered(70) blank(70) '1b 2b'], ...
         [numbered(70) blank(70)], numbered(64), numbered(65), numbered(128), numbered(129), ...
         [numbered(128) 'b'], numbered(257)};
for k = 1:numel(texts)
  both = {texts{k}, string(texts{k})};
  for j = 1:2
    x = both(j);
    one = regexp(x{1}, '(\d+)?b', 'tokens');
    [two, ~] = regexp(x{1}, '(\d+)?b', 'tokens', 'match');
    % The runs of rows with tokens, first and last row of each.
    edges = diff([0, cellfun(@numel, one) > 0, 0]);
    runs = [find(edges == 1); find(edges == -1) - 1];
    fprintf('%s of %d: %s, tokens in rows %s, last %s%s\n', class(x{1}), strlength(x{1}), mat2str(size(one)), ...
            mat2str(runs), render_value(one{end}), repmat(' (differs from two outputs)', 1, ~isequal(one, two)));
  end
end

% A scan that fails past its first matches gives the empty output.
runaway = ['b' repmat('a', 1, 30) '!'];
t = regexp(runaway, '(b)|(a+)+$', 'tokens');
fprintf('runaway after a match: %s %s\n', class(t), mat2str(size(t)));
t = regexp(string(runaway), '(b)|(a+)+$', 'tokens');
fprintf('runaway after a match, string: %s %s\n', class(t), mat2str(size(t)));

% Rows of eight tokens and of nine, tokens of 1024 bytes and of more, empty and multibyte tokens
% in one row; texts taken out of a row, changed and grown after the row is cleared, and a row
% grown or changed after a copy, the copy kept.
t = regexp('abcdefgh ijklmnop', repmat('(\w)', 1, 8), 'tokens');
fprintf('eight: %s\n', render_value(t));
t = regexp('abcdefghi jklmnopqr', repmat('(\w)', 1, 9), 'tokens');
fprintf('nine: %s\n', render_value(t));
t = regexp(['<' repmat('y', 1, 1024) '=' repmat('z', 1, 1025) '>'], '<(y+)=(z+)>', 'tokens');
fprintf('long: %s %d %d %d %d\n', mat2str(size(t{1})), numel(t{1}{1}), numel(t{1}{2}), double(all(t{1}{1} == 'y')), double(all(t{1}{2} == 'z')));
t = regexp('a=é中; =x; b=', '(\w*)=(\S*);?', 'tokens');
fprintf('empty and multibyte: %s\n', render_value(t));
r = regexp('key1=val1; k2=v2', '(\w+)=(\w+)', 'tokens');
row = r{2};
first = r{1}{1};
second = r{1}{2};
clear r
first(end+1) = '!';
second(1) = 'V';
fprintf('kept past the row: [%s] [%s] %s\n', first, second, render_value(row));
copy = row;
row{end+1} = 'new';
row{1}(1) = 'K';
fprintf('grown and changed: %s, copy %s\n', render_value(row), render_value(copy));

function s = render_value(v)
% Class, size and contents, nested cells in braces and texts in brackets.
s = sprintf('%s %s', class(v), mat2str(size(v)));
if iscell(v)
  for k = 1:numel(v)
    s = [s ' {' render_value(v{k}) '}'];
  end
elseif ischar(v)
  s = [s ' [' v ']'];
elseif isstring(v)
  for k = 1:numel(v)
    s = [s ' "' char(v(k)) '"'];
  end
end
end
