% strsplit of texts of 1 MB and more, which are cut into ranges split apart: each text is built
% so that the places where it is cut (after an even share of its bytes: 4 ranges a MB, at most
% 8) fall before, on, inside and after delimiters and their runs, and its pieces are checked
% against the pieces found by position, collapsed and not, for one delimiter, two and the
% white-space default.
K = 262144;
edges = {{',', 'a'}, {'a', ','}, {',,', ',,'}, {'a', ',,,b'}, {',', ','}, {'b', 'c'}, {',,,,', ''}};
rotated = [edges(4:end), edges(1:3)];
texts = {
  'edges, short pieces', text_with_edges(8 * K, 8, 'abcdefghijklmno,', edges, ',', ',')
  'edges, runs', text_with_edges(8 * K, 8, ['uvwxyzabcdef,,z' 0 'abcdefghijklm,,,'], edges, ',,', ',,,')
  'edges, no other delimiters', text_with_edges(8 * K, 8, 'x', edges, '', '')
  'edges, uneven ranges', text_with_edges(4 * K + 12345, 4, 'ab,cdefghijkl,', rotated, 'a', 'b')
  'only delimiters', repmat(',', 1, 4 * K)
  'delimiters only at the start', text_with_edges(8 * K, 8, 'x', {{'', ''}}, 'a,b,', 'y')
  'a run over the last cut', text_with_edges(8 * K, 8, 'abcdefghijk,', edges, '', repmat(',', 1, K + 5))
  'one piece over several cuts', text_with_edges(8 * K, 8, 'x', {{',', ''}, {'', ''}, {'', ''}}, '', ',')
  'a delimiter at each cut', text_with_edges(4 * K, 4, 'q', {{',', ''}}, ',', '')
  'one megabyte, pieces of 9', repmat('abcdefgh,', 1, ceil(4 * K / 9))
  'more than 8 ranges', text_with_edges(12 * K + 7, 8, 'abcdefghijklmnopqrstuvwxyz,', edges, ',', '')};
for k = 1:size(texts, 1)
  s = texts{k, 2};
  same_split(texts{k, 1}, s, ',', s == ',');
end
% Bytes where a pattern of positions is dense, in runs of every length.
n = 4 * K + 1;
dense = repmat('a', 1, n);
dense(mod((1:n) .* (1:n), 11) < 2) = ',';
same_split('dense', dense, ',', dense == ',');
% Two delimiters, and the white-space default: every other comma becomes the second one, and
% each comma one of the six white-space bytes in turn.
blanks = [' ', char(9:13)];
for k = [3 7]
  s = texts{k, 2};
  at = find(s == ',');
  two = s;
  two(at(1:2:end)) = ';';
  same_split([texts{k, 1} ', two'], two, {',', ';'}, two == ',' | two == ';');
  white = s;
  white(at) = blanks(mod(0:numel(at) - 1, 6) + 1);
  same_split([texts{k, 1} ', white'], white, {}, ismember(white, blanks));
end
two = dense;
two(mod(1:n, 3) == 0 & two == ',') = ';';
same_split('dense, two', two, {';', ','}, two == ',' | two == ';');
