% bitcmp and bitset from the language.
cases = {
  'cmp int8 -128', @() bitcmp(int8(-128))
  'cmp uint16 0', @() bitcmp(uint16(0))
  'cmp int64 0', @() bitcmp(int64(0))
  'cmp 2 uint8', @() bitcmp(2, 'uint8')
  'cmp 2 int8', @() bitcmp(2, 'int8')
  'cmp [0 255] uint8', @() bitcmp([0 255], 'uint8')
  'cmp -1', @() bitcmp(-1)
  'cmp int16 int8', @() bitcmp(int16(1), 'int8')
  'cmp single', @() bitcmp(single(1))
  'cmp empty', @() bitcmp(uint8(zeros(0, 3)))
  'cmp bad name empty X', @() bitcmp(zeros(0, 3), 'Int8')
  'cmp one bad among 1000', @() bitcmp([0:998, 0.5])
  'cmp three inputs', @() bitcmp(1, 'int8', 1)
  'set uint8 0 8', @() bitset(uint8(0), 8)
  'set int8 0 8', @() bitset(int8(0), 8)
  'set uint8 5 1 NaN', @() bitset(uint8(5), 1, NaN)
  'set 0 64 int64', @() bitset(0, 64, "int64")
  'set 1 2 1 int8', @() bitset(1, 2, 1, 'int8')
  'set uint8 0 [1 2 3]', @() bitset(uint8(0), [1 2 3])
  'set uint8 sizes', @() bitset(uint8([1 2 3]), [1 2])
  'set 1 1 true', @() bitset(1, 1, true)
  'set 1 1 true uint8', @() bitset(1, 1, true, "uint8")
  'set 1 65', @() bitset(1, 65)
  'set A message first', @() bitset([1.5 2], [1 100])
  'set bit message', @() bitset([1 2.5], [100 1])
  'set int8 uint8', @() bitset(int8(1), 1, 'uint8')
  'set name shape', @() bitset(1, 1, 1, 5)
  'set logical A', @() bitset(true, 1)
  'set single bit', @() bitset(1, single(1))
  'set empty bit', @() bitset(uint8(7), [])
};
for k = 1:size(cases, 1)
  attempt(cases{k, 1}, cases{k, 2});
end
try
  [a, b] = bitset(single(1), 1);
catch err
  disp(err);
end
