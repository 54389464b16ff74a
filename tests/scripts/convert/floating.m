% single and double of char, logical and integer arrays.
a = single(int64(2^53))
b = single('3')
c = double('AB')
d = double([true false])
e = double(int16([1 2 3]))
f = single(uint8(200))
g = double(single(0.5))
% double of a string array reads each text as str2double does, complex texts included.
z = double(["3i" "1+2i" "abc" "-2.5e1"])
single("a")
