% One wide character anywhere in a long ASCII text puts the whole text in UTF-8 mode: one match
% of one character at its character position, wherever it lies among the blocks of bytes read
% at a time (its two bytes on either side of a block edge, in the bytes after the last block).
cases = [1 300; 7 300; 8 300; 9 300; 63 300; 64 300; 65 300; 66 300; 128 300; 129 300; 257 300; ...
         292 300; 293 300; 300 300; 64 64; 65 65; 1 1; 129 129; 71 71; 63 63; 1 63; 32 63; 5 20; 16 20; 20 20; 8 8; 7 7];
for k = 1:size(cases, 1)
  p = cases(k, 1); n = cases(k, 2);
  s = [repmat('a', 1, p - 1) 'é' repmat('a', 1, n - p)];
  [m, st] = regexp(s, '[^a]', 'match', 'start');
  t = regexp(s, '(a)(.)', 'tokens');
  fprintf('wide at %d of %d: %d match(es) at %s, %s; %d token rows\n', p, n, numel(m), mat2str(st), ...
          strjoin(m, ','), numel(t));
end
