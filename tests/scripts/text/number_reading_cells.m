% str2double of a cell array reads each char element where it lies: against the same texts read
% one by one as char arrays and as strings, over numbers past the range of double (to Inf, to 0
% and to subnormals, alone and as parts of complex texts), hexadecimal texts, signed zeros, texts
% that are no number, a zero byte inside a text, a text of several rows, and char elements that
% are views into larger arrays. Prints each value and whether the three readings agree in every bit.
texts = {'3.5e2', ' -1.25 ', '+7', '-0', 'abc', '', '1e400', '-1e400', '1e-400', '-1e-400', '4.9e-324', ...
         '2.5e-320', '1e400+2i', '-1e-400-1e400i', '0x1A', '0x', '0x1p-1080', 'inf', '-Infinity', 'nan', ...
         '1+2i', '3i', 'i', '1,000', ['1' char(0) '2'], [char(0) '5']};
c = texts;
results = str2double(c);
for k = 1:numel(texts)
  one = str2double(texts{k});
  viastring = str2double(string(texts{k}));
  agree = same_bits(results(k), real(one)) && same_bits(results(k), real(viastring));
  fprintf('%-30s %-24s %d\n', mat2str(double(texts{k})), sprintf('%.17g', results(k)), double(agree));
end
neg = 1 ./ str2double({'-0', '0', '-0.0e5'});
fprintf('signs of zeros: %s\n', mat2str(neg));
% A text of two rows reads down its columns; views into larger arrays read as their elements.
fprintf('two rows: %.17g\n', str2double({['1'; '2']}));
M = ['1.5x'; '2.5y'; '-7e1'];
parts = {M(1, 1:3), M(2, 1:3), M(3, :), M(:, 1)', M(1:2, 1:3)};
fprintf('views: %s\n', mat2str(str2double(parts)));
for k = 1:numel(parts)
  fprintf('view %d agrees: %d\n', k, double(same_bits(str2double(parts(k)), str2double(parts{k}))));
end
% Elements that are no text of one number.
fprintf('others: %s\n', mat2str(str2double({"4.25", ["1" "2"], 5, {'7'}, true, {}, {'1', '2'}})));
