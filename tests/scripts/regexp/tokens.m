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
  {'k=v; é=y', '(*NO_JIT)(\S)=(\w)'}};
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

% A scan that fails past its first matches gives the empty output.
runaway = ['b' repmat('a', 1, 30) '!'];
t = regexp(runaway, '(b)|(a+)+$', 'tokens');
fprintf('runaway after a match: %s %s\n', class(t), mat2str(size(t)));
t = regexp(string(runaway), '(b)|(a+)+$', 'tokens');
fprintf('runaway after a match, string: %s %s\n', class(t), mat2str(size(t)));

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
