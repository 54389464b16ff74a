% regexp 'match' and 'split' as the one output of one text (each row made as its match is found;
% past the first few thousand, on a second thread from blocks of the matches recorded meanwhile),
% beside the same output taken with a second output, which keeps every match first. The counts
% of matches fall on the edges of the rows made in one allocation, of the first rows, of the
% rows made on the calling thread and of the blocks; each case shows the rows at the edges and
% the last one.
kv = @(n) [strjoin(arrayfun(@(k) sprintf('k%d=v%d;', k, k), 1:n, 'UniformOutput', false), ' ') ' '];
cases = {{'', 'x'}, {'abc', 'x'}, {'abc', 'b'}, {'b', 'b'}, {'ab', 'x*', 'emptymatch'}, ...
  {'aéb中', '', 'emptymatch'}, {['a' char(0) 'b' char(0) 'c'], char(0)}, {'abab', 'ab'}, ...
  {kv(8), '=\w+;'}, {kv(9), '=\w+;'}, {kv(64), '=\w+;'}, {kv(65), '=\w+;'}, ...
  {kv(4095), '=\w+;'}, {kv(4096), '=\w+;'}, {kv(4097), '=\w+;'}, {kv(5120), '=\w+;'}, ...
  {kv(5121), '=\w+;'}, {kv(6145), '=\w+;'}, {kv(30000), '=\w+;'}, ...
  {kv(6000), '=|;'}, {[kv(5000) 'tail'], '\w+'}, {repmat('aé', 1, 5000), 'é?', 'emptymatch'}, ...
  {repmat('中=é; ', 1, 6000), '\S+=\S'}, {kv(20), '=\w+;', 'once'}, ...
  {repmat('K=v; x=Y ', 1, 5000), 'k=(y|v)', 'ignorecase'}, {kv(6000), '(*NO_JIT)\w+=\w'}};
edges = [1 8 9 64 65 4095 4096 4097 4098 5120 5121 6144 6145];
outputs = {'match', 'split'};
for k = 1:numel(cases)
  c = cases{k};
  texts = {c{1}, string(c{1})};
  for j = 1:2
    for o = 1:2
      one = regexp(texts{j}, c{2:end}, outputs{o});
      [two, ~] = regexp(texts{j}, c{2:end}, outputs{o}, 'start');
      rows = '';
      if iscell(one) || numel(one) > 1
        for r = unique([edges(edges <= numel(one)) max(numel(one), 1)])
          if isempty(one)
            break
          elseif iscell(one)
            rows = [rows sprintf(' %d:%s', r, describe(one{r}))];
          else
            rows = [rows sprintf(' %d:%s', r, describe(one(r)))];
          end
        end
      else
        rows = [' ' describe(one)];
      end
      fprintf('%s %s %s (%d): %s%s%s\n', class(texts{j}), outputs{o}, c{2}, strlength(texts{j}), ...
              mat2str(size(one)), rows, repmat(' (differs from two outputs)', 1, ~isequal(one, two)));
    end
  end
end

% A scan that fails past its first blocks of matches gives the empty output.
failing = [repmat('x', 1, 10000) repmat('a', 1, 1e5)];
for o = 1:2
  t = regexp(failing, 'x|a(?=[^z]*z)', outputs{o}, 'warnings');
  fprintf('%s failed past its first blocks: %s %s\n', outputs{o}, class(t), mat2str(size(t)));
end
