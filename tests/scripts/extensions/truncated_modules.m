% A module file cut short is no module: it is refused before it is loaded, a call of its name
% finds no function, and the run goes on. The whole file, copied the same way, still works.
f = fopen(fullfile(zelvararoot, 'scripts', 'modules', 'accum_naive.zvxa64'), 'r');
bytes = fread(f, Inf, 'uint8=>uint8'); fclose(f);
% Where the loaded segments end: the program headers' largest offset plus file size.
field = @(at, type) double(typecast(bytes(at + 1:at + numel(typecast(cast(0, type), 'uint8')))', type));
table = field(32, 'uint64'); entry = field(54, 'uint16'); count = field(56, 'uint16');
last = 0;
for k = 0:count - 1
  at = table + k * entry;
  last = max(last, field(at + 8, 'uint64') + field(at + 32, 'uint64'));
end
% In the file header, in the program headers, halfway through the segments, one byte short.
cuts = [10, table + entry / 2, floor(last / 2), last - 1];
for k = 1:numel(cuts)
  name = sprintf('cut%d', k);
  f = fopen([name '.zvxa64'], 'w'); fwrite(f, bytes(1:cuts(k))); fclose(f);
  rehash
  try, feval(name, 1, 1, 1), catch err, disp(err), end
end
f = fopen('whole.zvxa64', 'w'); fwrite(f, bytes); fclose(f);
rehash
disp(whole([1; 2], [3; 4], 2)')
