% Files that are no MAT files, or are cut short, are refused by every reader with one clear error.
x = magic(3); y = {1, 'ab'};
save('packed.mat', 'x', 'y');
save('plain.mat', 'x', 'y', '-nocompression');
f = fopen('packed.mat'); packed = fread(f, Inf, 'uint8=>uint8')'; fclose(f);
f = fopen('plain.mat'); plain = fread(f, Inf, 'uint8=>uint8')'; fclose(f);
% Where the second compressed variable starts: the first one's tag gives its length.
second = 128 + 8 + double(typecast(packed(133:136), 'uint32'));
cases = {
  'the first 10 bytes',                 packed(1:10)
  'the first 127 bytes',                packed(1:127)
  'a text file',                        uint8(sprintf('x = 1;\ny = 2;\n'))
  'a text file beyond 128 bytes',       uint8(repmat(sprintf('some text\n'), 1, 20))
  'the header and half a tag',          packed(1:132)
  'cut in a compressed element',        packed(1:second - 20)
  'cut in the second tag',              packed(1:second + 4)
  'the last compressed byte missing',   packed(1:end - 1)
  'cut in plain data',                  plain(1:end - 10)
  'three bytes after the last element', [plain, uint8([0 0 0])]
};
for k = 1:size(cases, 1)
  f = fopen('bad.mat', 'w'); fwrite(f, cases{k, 2}, 'uint8'); fclose(f);
  fprintf('%s:\n', cases{k, 1});
  try, load('bad.mat'); disp('  no error'), catch err, disp(['  load: ' err]), end
  try, s = load('bad.mat'); disp('  no error'), catch err, disp(['  S = load: ' err]), end
  try, s = open('bad.mat'); disp('  no error'), catch err, disp(['  open: ' err]), end
end
% The whole files still read.
s = load('packed.mat'); disp(isequal(s.x, x) && isequal(s.y, y))
s = load('plain.mat'); disp(isequal(s.x, x) && isequal(s.y, y))
