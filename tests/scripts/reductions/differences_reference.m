% diff along both dimensions, orders 1 to 3, against passes of the elementwise minus over a table
% of operands: NaN, signed zeros and infinities, saturating integers, complex, single, char and
% logical, row and column vectors and a large matrix. Every result must have the same bits.
s = [0 -0 Inf -Inf NaN 1 -1 2.5];
ops = {
  'signed zeros and infinities', [s; fliplr(s); s(randperm_fixed(8)); -s];
  'row vector', cumsum(1:40) / 7;
  'row with NaN', [1 NaN 3 -0 0 Inf 5 -Inf -Inf];
  'column vector', (1:33)' .^ 2 / 3;
  'two rows', [1 -0 0 5 NaN; 0 0 -0 -Inf Inf];
  'large', reshape(sin(1:60000), 300, 200);
  'shared among threads', special_spread(reshape(sin(1:240000), 600, 400));
  'int16 shared among threads', int16(reshape(mod(1:240000, 65536) - 32768, 600, 400));
  'tall', reshape(cos(1:3000), 1000, 3);
  'wide', reshape(cos(1:3000), 3, 1000);
  'int8', int8([127 -128 100 -100 0 5; -128 127 -100 100 1 -1; 3 4 -128 127 -128 127]);
  'uint8', uint8([0 255 3 1 250; 255 0 1 3 5]);
  'int16', int16([32767 -32768 0 12; -32768 32767 5 -12]);
  'uint16', uint16([0 65535 7; 65535 0 9]);
  'int32', int32([2147483647 -2147483648 0; -2147483648 2147483647 -1]);
  'uint32', uint32([0 4294967295 2; 4294967295 0 1]);
  'int64', int64([9223372036854775807 -9223372036854775807 0; -9223372036854775807 9223372036854775807 3]);
  'uint64', uint64([0 18446744073709551615 1; 18446744073709551615 0 2]);
  'single', single([1 NaN -0 Inf 3.5; 0 -0 Inf Inf -2]);
  'complex', [1+2i, NaN+1i, -0-0i, Inf-1i, 3; 2-1i, 1+NaN*1i, 0+0i, Inf+Inf*1i, -1i];
  'complex single', single([1+2i, -0.5i, 3; Inf, 2-1i, NaN]);
  'char', ['azby'; 'AZBY'];
  'logical', [true false true true; false false true false];
};
for k = 1:size(ops, 1)
  X = ops{k, 2};
  bad = '';
  for dim = 1:2
    for n = 1:3
      if size(X, dim) <= n
        continue
      end
      if ~same_bits(diff(X, n, dim), neighbour_differences(X, n, dim))
        bad = [bad sprintf(' n=%d dim=%d', n, dim)];
      end
    end
  end
  if isvector(X) && ~same_bits(diff(X), neighbour_differences(X, 1, 1 + (size(X, 1) == 1)))
    bad = [bad ' default dim'];
  end
  if isempty(bad)
    fprintf('%s: ok\n', ops{k, 1});
  else
    fprintf('%s: wrong at%s\n', ops{k, 1}, bad);
  end
end

function X = special_spread(X)
% NaN, -0, Inf and -Inf spread over X.
  X(1:97:end) = NaN;
  X(2:89:end) = -0;
  X(3:83:end) = Inf;
  X(4:79:end) = -Inf;
end

function p = randperm_fixed(n)
% A fixed shuffle of 1:n.
  p = mod((1:n) * 5, n) + 1;
end
